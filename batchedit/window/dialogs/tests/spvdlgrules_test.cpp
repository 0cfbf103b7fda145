// The decisions of the editor's dialogs without a window: which keys a new name takes, how a
// whole name is judged, file-number masks, the pattern of a procedure's several outputs, the
// sort bar's enabled buttons and where the output list stands beside the main window.

#include "dialogs/spvdlgplace.h"
#include "dialogs/spvdlgrules.h"

#include <gtest/gtest.h>

namespace {

constexpr bool kMask = true;
constexpr bool kAffix = false; // a prefix or a suffix

TEST(NewNameRules, KeysEachKindTakes) {
    struct Case {
        bool mask;
        const char* rest;
        char16_t key;
        bool taken;
    };
    const Case cases[] = {
        {kMask, "", u'*', true},      {kMask, "a", u'?', true},     {kMask, "", u'.', true},
        {kMask, "a.sg", u'.', false}, // one extension dot
        {kMask, "a", u' ', false},    {kMask, "a", u'/', false},    {kMask, "a", u'\\', false},
        {kMask, "a", u':', false},    {kMask, "a", u'"', false},    {kMask, "a", u'<', false},
        {kMask, "a", u'>', false},    {kMask, "a", u'|', false},    {kMask, "a", u'я', true},
        {kAffix, "new", u'_', true},  {kAffix, "new", u'.', false}, {kAffix, "", u'*', false},
        {kAffix, "_f", u'?', false},  {kAffix, "_f", u'9', true},   {kAffix, "_f", u' ', false},
        {kAffix, "", u'|', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NN_KeyAllowed(c.mask, QString::fromUtf8(c.rest), QChar(c.key)), c.taken)
            << c.mask << " rest \"" << c.rest << "\" key " << int(c.key);
}

TEST(NewNameRules, WholeTextVerdicts) {
    struct Case {
        bool mask;
        const char* text;
        int verdict;
    };
    const Case cases[] = {
        {kMask, "*.sgy", 0},    {kMask, "shot_??.SGY", 0}, {kMask, "*", 68},
        {kMask, "abc", 68},     {kMask, "*.*", 69},        {kMask, "a.s?y", 69},
        {kMask, "a b.sgy", -1}, {kMask, "a.b.sgy", -1},    {kAffix, "new_", 0},
        {kAffix, "a.b", -1},    {kAffix, "_f*", -1},       {kAffix, "x y", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NN_Check(c.mask, QString::fromUtf8(c.text)), c.verdict) << c.text;
}

TEST(MaskRules, FirstBadCharacter) {
    EXPECT_EQ(MD_FirstBadChar(QString()), -1);
    EXPECT_EQ(MD_FirstBadChar(QStringLiteral("=5;1:2-3,*")), -1);
    EXPECT_EQ(MD_FirstBadChar(QStringLiteral("=5+1")), 2); // "+" is a job character, not a mask one
    EXPECT_EQ(MD_FirstBadChar(QStringLiteral("1 2")), 1);
    EXPECT_EQ(MD_FirstBadChar(QStringLiteral("a")), 0);
}

TEST(OutListRules, PatternInsertsTheMarkBeforeTheExtension) {
    const struct {
        const char* path;
        const char* pattern;
    } cases[] = {
        {"/out/new_a_f.sgy", "/out/new_a_f#*.sgy"},
        {"/out/a.b.sgy", "/out/a#*.b.sgy"}, // the procedures cut at the name's first dot
        {"/out.d/a", "/out.d/a#*"},         // a dot in a folder is not the name's
        {"a.SGY", "a#*.SGY"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OL_Pattern(QString::fromLatin1(c.path)), QString::fromLatin1(c.pattern));
}

TEST(SortBarRules, EnabledButtonsFollowTheRow) {
    // Tags 1 up, 2 down, 3 to the start, 4 to the end, 5 reverse, 6 remember, 7 here.
    const struct {
        int row, count, remembered;
        const char* enabled; // one digit per tag 1..7
    } cases[] = {
        {0, 3, -1, "0101110"}, {1, 3, -1, "1111110"},  {2, 3, -1, "1010110"}, {2, 3, 0, "1010111"},
        {0, 1, -1, "0000110"}, {-1, 0, -1, "0000100"}, {-1, 3, 1, "0000100"},
    };
    for (const auto& c : cases) {
        QString got;
        for (int tag = 1; tag <= 7; ++tag)
            got += SB_ButtonEnabled(tag, c.row, c.count, c.remembered) ? u'1' : u'0';
        EXPECT_EQ(got, QString::fromLatin1(c.enabled))
            << "row " << c.row << " of " << c.count << ", remembered " << c.remembered;
    }
}

TEST(Placement, OutputListStandsBesideTheWindowWithinTheScreen) {
    const QRect screen(0, 0, 1000, 800);
    const QSize size(200, 150);
    // Room on the right.
    EXPECT_EQ(DP_Beside(QRect(100, 50, 470, 580), size, screen), QPoint(570, 50));
    // No room on the right: to the left.
    EXPECT_EQ(DP_Beside(QRect(600, 50, 380, 580), size, screen), QPoint(400, 50));
    // Low on the screen: raised so the bottom stays on it.
    EXPECT_EQ(DP_Beside(QRect(100, 700, 470, 580), size, screen), QPoint(570, 650));
    // No room on either side: kept on the screen.
    EXPECT_EQ(DP_Beside(QRect(100, 0, 850, 580), size, screen), QPoint(0, 0));
    EXPECT_EQ(DP_Beside(QRect(-50, -40, 900, 580), QSize(1200, 900), screen), QPoint(0, 0));
}

} // namespace
