/*
 * Asks for a text file through the exchangeable file dialog service, with one filter shared by
 * opening and saving.
 */
#include "TextFileQuestion.h"

#include "CServices.h"
#include "CStringTable.h"
#include "StringIds.h"

namespace zv {

namespace {

// The filter text comes from the string table and is converted to the form Qt's file dialogs
// expect.
QString TextFilter() {
    return CFileDialogService::QtFilter(LoadString(Str::FilterTextFiles));
}

}  // namespace

QString AskTextFileToOpen(QWidget* parent, const QString& current) {
    return CServices::FileDialogs().GetOpenFileName(parent, QString(), current, TextFilter());
}

QString AskTextFileToSave(QWidget* parent, const QString& current) {
    return CServices::FileDialogs().GetSaveFileName(parent, QString(), current, TextFilter());
}

}  // namespace zv
