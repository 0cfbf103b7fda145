/*
 * Pure decisions for the small dialogs: characters and texts of new masks and affixes, file-number
 * masks, output patterns and sort-bar buttons. None of them touches a widget.
 */
#include "dialogs/spvdlgrules.h"

#include "core/spvstrings.h"
#include "core/tufilelist.h"

#include <QFileInfo>

bool NN_KeyAllowed(bool mask, const QString& rest, QChar c) {
    if (!TUFileList::NameCharAllowed(c, !mask))
        return false;
    // A dot is refused only in a mask, and only when the rest of the text already holds one.
    return !(mask && c == QLatin1Char('.') && rest.contains(QLatin1Char('.')));
}

int NN_Check(bool mask, const QString& text) {
    if (mask)
        return TUFileList::CheckMask(text);
    // The affix check is a yes or no, mapped to 0 or -1.
    return TUFileList::CheckAffix(text) ? 0 : -1;
}

int MD_FirstBadChar(const QString& mask) {
    const QString allowed = SpvMaskCharacters();
    // For example, if the third character is the first one missing from SpvMaskCharacters, the
    // result is 2.
    for (int i = 0; i < mask.size(); ++i) {
        if (!allowed.contains(mask.at(i)))
            return i;
    }
    return -1;
}

QString OL_Pattern(const QString& outputPath) {
    const QString name = QFileInfo(outputPath).fileName();
    // The extension begins at the name's first dot, where the procedures insert "#<part>".
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return outputPath + QStringLiteral("#*");
    // Take "out/a.b.sgy": the name "a.b.sgy" has its first dot at 1, so cut = 11 - 6 = 5, giving
    // "out/a#*.b.sgy".
    const int cut = outputPath.size() - (name.size() - dot);
    return outputPath.left(cut) + QStringLiteral("#*") + outputPath.mid(cut);
}

bool SB_ButtonEnabled(int tag, int row, int count, int remembered) {
    switch (tag) {
    case 1: // up
    case 3: // to the start
        return row > 0;
    case 2: // down
    case 4: // to the end
        // This requires a focused row that is not the last one. A row of -1 fails the first test.
        return row >= 0 && row + 1 < count;
    case 5: // reverse
        return true;
    case 6: // remember
        return row >= 0;
    case 7: // here
        return row >= 0 && remembered >= 0;
    default:
        return false;
    }
}
