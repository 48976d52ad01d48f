#pragma once

#include <QString>

#include <optional>

class QCommandLineParser;

// What the command line of every program shares: --help, --help-all and --version print
// Qt's texts and end the program with status 0; a bad argument is named on standard error
// and ends it with status BadArguments, before any window opens.
namespace CommandLine {

inline constexpr int BadArguments = 2;

// Names the application and gives it the project's version, which --version prints.
void nameProgram(const QString &name);
// Adds --help (with --help-all) and --version to the parser.
void addStandardOptions(QCommandLineParser &parser);
// Parses the application's arguments. --help, --help-all and --version are answered and
// the program ends; an unknown option or a missing value gives the message saying so.
// Positional arguments are left to the caller.
[[nodiscard]] std::optional<QString> parse(QCommandLineParser &parser);
// Prints "<program>: <message>" on standard error; BadArguments, for main() to return.
[[nodiscard]] int fail(const QString &message);

} // namespace CommandLine
