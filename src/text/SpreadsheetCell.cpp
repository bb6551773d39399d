/*
 * Guards and reads cells through one shared test, so that reading undoes guarding: both look past
 * leading apostrophes for a formula's first character.
 */
#include "text/SpreadsheetCell.h"

namespace {

bool IsFormulaStart(QChar character)
{
    return character == u'=' || character == u'+' || character == u'-' || character == u'@' || character == u'\t'
           || character == u'\r';
}

// Whether the text begins as a formula once its leading apostrophes are passed.
bool FormulaAfterApostrophes(const QString& text, qsizetype from)
{
    qsizetype at = from;
    while (at < text.size() && text.at(at) == u'\'') ++at;
    return at < text.size() && IsFormulaStart(text.at(at));
}

} // namespace

QString GuardedSpreadsheetCell(const QString& text)
{
    return FormulaAfterApostrophes(text, 0) ? u'\'' + text : text;
}

QString ReadSpreadsheetCell(const QString& cell)
{
    // Tested from index 1, past the apostrophe to drop: "'=1" gives "=1", while "'abc" keeps its
    // apostrophe.
    return cell.startsWith(u'\'') && FormulaAfterApostrophes(cell, 1) ? cell.mid(1) : cell;
}
