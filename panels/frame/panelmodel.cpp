// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/frame/panelmodel.h"

#include <algorithm>

namespace {

// Inner layouts of the configuration frame that several models share.
constexpr ConfigInnerLayout twoRows{{16, 28}, {16, 60}, {64, 24}, {64, 56}, {176, 24}, {176, 56}};
// The three two-row layouts go with the two-button designs and fill in all six positions. This one
// and the next serve a single model each, while twoRows is shared by 2117, 2246, 2371 and 2533, so
// a change there moves the frame contents of all four.
constexpr ConfigInnerLayout twoRows2418{{32, 24}, {32, 56}, {80, 24}, {80, 56}, {176, 24}, {176, 56}};
constexpr ConfigInnerLayout twoRows2424{{16, 28}, {16, 60}, {80, 26}, {80, 58}, {176, 24}, {176, 56}};
// The one-row layouts go with the one-button design, which leaves the sixth position
// value-initialised.
constexpr ConfigInnerLayout oneRow2238{{96, 19}, {240, 19}, {144, 16}, {288, 16}, {560, 16}, {}};
// Same positions as oneRow2238. Only the trailing 75 differs, a member the other layouts omit and
// so leave at its default.
constexpr ConfigInnerLayout oneRow2239{{96, 19}, {240, 19}, {144, 16}, {288, 16}, {560, 16}, {}, 75};
// Used by 2961 as well as 2412, so an edit here changes both panels.
constexpr ConfigInnerLayout oneRow2412{{96, 27}, {240, 27}, {144, 24}, {288, 24}, {560, 24}, {}};
constexpr ConfigInnerLayout oneRow2427{{16, 27}, {144, 27}, {56, 24}, {184, 24}, {272, 24}, {}};
constexpr ConfigInnerLayout oneRow2974{{96, 25}, {232, 25}, {144, 24}, {288, 24}, {560, 16}, {}};

// Client area of ten rows; 2418 and 2424 give their own, taller sizes.
constexpr QSize standard{661, 309};
constexpr auto screen = PanelModel::FirstShown::CentredOnScreen;
constexpr auto mainWindow = PanelModel::FirstShown::CentredOnMainWindow;
constexpr auto one = ConfigDesign::OneButton;
constexpr auto numbered = ConfigDesign::TwoButtonNumbered;
constexpr auto named = ConfigDesign::TwoButtonNamed;

} // namespace

// The list is built on the first call and lives until the program ends, so references to its rows
// stay valid. Rows are initialised by position and must follow the member order of PanelModel. The
// neighbouring bool and int columns can convert into each other, so a swapped 0 and false still
// compiles. QT_TRANSLATE_NOOP only marks a frame title for extraction; the row keeps the source
// text.
const QList<PanelModel> &PanelModel::all()
{
    const QString dataRead = QStringLiteral("Command_Data_Read");
    const QString getData = QStringLiteral("Command_Get_Data");
    const QString none;
    // code, client area, close box, first shown, toggle, exit asks,
    // value boxes disabled, load-time read, configuration frame
    static const QList<PanelModel> rows{
        {QStringLiteral("2117"), standard, false, screen, dataRead, true, 0, false,
         {numbered, QT_TRANSLATE_NOOP("ConfigFrame", "QLIX2117RM配置 "), {16, 192, 377, 97}, twoRows}},
        {QStringLiteral("2238"), standard, false, screen, none, true, 0, false,
         {one, QT_TRANSLATE_NOOP("ConfigFrame", " QLIX2238RM配置 "), {8, 208, 641, 49}, oneRow2238}},
        {QStringLiteral("2239"), standard, false, screen, none, true, 0, false,
         {one, QT_TRANSLATE_NOOP("ConfigFrame", " QLIX2239RM配置 "), {8, 208, 641, 49}, oneRow2239}},
        {QStringLiteral("2246"), standard, true, screen, none, true, 0, false,
         {numbered, QT_TRANSLATE_NOOP("ConfigFrame", "QLIX2117RM配置 "), {8, 192, 377, 97}, twoRows}},
        {QStringLiteral("2371"), standard, false, screen, dataRead, true, 0, false,
         {numbered, QT_TRANSLATE_NOOP("ConfigFrame", "QLIX2117RM配置 "), {8, 192, 377, 97}, twoRows}},
        {QStringLiteral("2412"), standard, false, screen, getData, false, 8, false,
         {one, QT_TRANSLATE_NOOP("ConfigFrame", " QLIX2412RM配置 "), {8, 192, 641, 65}, oneRow2412}},
        {QStringLiteral("2418"), {663, 349}, false, screen, getData, false, 0, true,
         {named, QT_TRANSLATE_NOOP("ConfigFrame", "QLIX2418RM配置 "), {8, 248, 337, 89}, twoRows2418}},
        {QStringLiteral("2424"), {663, 343}, false, screen, getData, false, 8, true,
         {named, QT_TRANSLATE_NOOP("ConfigFrame", "QLIX2424RM配置 "), {8, 232, 377, 97}, twoRows2424}},
        {QStringLiteral("2427"), standard, false, mainWindow, getData, false, 8, false,
         {one, QT_TRANSLATE_NOOP("ConfigFrame", " QLIX2427RM配置 "), {8, 192, 361, 65}, oneRow2427}},
        {QStringLiteral("2533"), standard, false, screen, none, false, 0, true,
         {numbered, QT_TRANSLATE_NOOP("ConfigFrame", "QLIX2533RM配置 "), {8, 200, 377, 97}, twoRows}},
        {QStringLiteral("2961"), standard, false, mainWindow, dataRead, false, 7, false,
         {one, QT_TRANSLATE_NOOP("ConfigFrame", " QLIX2961RM配置 "), {8, 192, 641, 65}, oneRow2412}},
        {QStringLiteral("2974"), standard, false, screen, getData, false, 9, false,
         {one, QT_TRANSLATE_NOOP("ConfigFrame", " QLIX2974RM配置 "), {8, 200, 641, 57}, oneRow2974}},
    };
    return rows;
}

// Matches the whole code exactly, and the first match wins, so codes must stay unique. The result
// refers into the static list, which lets PanelBase hold it as a reference member.
const PanelModel &PanelModel::of(const QString &code)
{
    const QList<PanelModel> &rows = all();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const PanelModel &m) { return m.code == code; });
    // An unknown code ends the program in qFatal, so end() is never dereferenced below.
    if (row == rows.end())
        qFatal("no panel row for model %s", qPrintable(code));
    return *row;
}

QString PanelModel::caption() const
{
    // Looked up at each call, so it follows the translator installed at that moment. A translation
    // must keep %1, where the code goes.
    return tr("QLIX%1RM(Modbus协议)").arg(code);
}
