#pragma once

#include "panels/frame/prompt.h"

#include <QStringList>

// Answers every question with `answer` and records what was asked and reported.
class FakePrompt : public Prompt
{
public:
    [[nodiscard]] bool question(QWidget *, const QString &text) override
    {
        questions << text;
        return answer;
    }
    void error(QWidget *, const QString &text) override { errors << text; }

    bool answer = true;
    QStringList questions;
    QStringList errors;
};
