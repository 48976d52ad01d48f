#pragma once

#include "panels/frame/prompt.h"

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

    bool answer = true;
    std::function<void()> whileAsking;
    QStringList questions;
    QStringList errors;
};
