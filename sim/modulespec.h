#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// A module to put on the bus: its model, address and rate.
struct ModuleSpec {
    Q_DECLARE_TR_FUNCTIONS(ModuleSpec)

public:
    int model;
    quint8 address;
    int baud;

    bool operator==(const ModuleSpec &) const = default;

    // "MODEL:ADDRESS:RATE" in decimal digits, for example "2412:6:9600"; nothing, with why
    // set, for another text, an unknown model, an address outside 1 … 254 or a rate the
    // modules do not run at.
    [[nodiscard]] static std::optional<ModuleSpec> parse(const QString &text, QString *why = nullptr);
};

// The demo's line: one module of each model, at different addresses, most at 9600.
[[nodiscard]] const QList<ModuleSpec> &demoModules();
