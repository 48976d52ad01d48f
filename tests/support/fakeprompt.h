// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/prompt.h"

#include <QStringList>

#include <functional>

// Answers every question with `answer` and records what was asked and reported.
class FakePrompt : public Prompt
{
public:
    [[nodiscard]] bool question(QWidget *, const QString &text) override
    {
        questions << text;
        if (whileAsking)
            whileAsking(); // what the question's own event loop would run meanwhile
        return answer;
    }
    void error(QWidget *, const QString &text) override
    {
        errors << text;
        if (whileAsking)
            whileAsking(); // a message box runs an event loop too
    }

    [[nodiscard]] QString savePath(QWidget *, const QString &, const QString &suggested, const QString &) override
    {
        suggestedPaths << suggested;
        return savePathAnswer;
    }

    [[nodiscard]] QString openPath(QWidget *, const QString &, const QString &, const QString &) override
    {
        ++openPathsAsked;
        return openPathAnswer;
    }

    bool answer = true;
    QString savePathAnswer; // empty: the user cancels
    QStringList suggestedPaths;
    QString openPathAnswer; // empty: the user cancels
    int openPathsAsked = 0;
    std::function<void()> whileAsking;
    QStringList questions;
    QStringList errors;
};
