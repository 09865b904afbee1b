/*
 * Judges what the user typed on the option pages without showing anything: the input and folder
 * checks return a message id and what to do next, and the page acts on that. Both folder checks
 * end in Classify and differ in the question for a missing folder and in whether the caller's text
 * is changed.
 */
#include "OptionPageChecks.h"

#include "COpString.h"
#include "CStringTable.h"
#include "DlgCDiaOptionBildNr.h"
#include "DlgCDiaOptionThumb.h"
#include "FolderHelpers.h"
#include "StringIds.h"

namespace zv {

namespace {

// The path is a reference because classifying may shorten it. A result without a case of its own
// counts as a missing folder and leads to the question.
CFolderCheck Classify(QString& path, int createQuestion) {
    switch (CheckFolderPath(path)) {
        case kFolderExists:
            return {};
        case kFolderNoDrive:
            return {CFolderCheck::Verdict::Refuse, Str::MsgNoDrive};
        case kFolderInvalid:
            return {CFolderCheck::Verdict::Refuse, Str::MsgInvalidFolder};
        default:
            return {CFolderCheck::Verdict::AskCreate, createQuestion};
    }
}

}  // namespace

QString CInputCheck::Text() const {
    QString text = LoadString(messageId);
    // Each arg call fills the lowest numbered marker left, so the order of the list matters: 100
    // then 500 go to "%1" and "%2".
    for (const QString& argument : arguments) text = text.arg(argument);
    return text;
}

CInputCheck CheckPictureNumberLength(bool leadingZeros, const QString& text, int* length) {
    if (!leadingZeros) return CInputCheck::Ok();
    QString trimmed = text;
    // Text that fails here leaves ok false and is refused just like 4 or 21, while 5 and 20 pass.
    const bool integer = !text.isEmpty() && TrimBlanks(trimmed) && !trimmed.isEmpty();
    bool ok = false;
    const int value = integer ? trimmed.toInt(&ok) : 0;
    if (!ok || value < 5 || value > 20)
        return CInputCheck::Refuse(Str::MsgPictureNumberLength, DlgCDiaOptionBildNr::EditLength);
    if (length) *length = value;
    return CInputCheck::Ok();
}

CInputCheck CheckThumbSize(const QString& text, int* size) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Empty text or "150.5" fails the conversion and gets this message; 99 converts and is refused
    // by the range test below.
    if (!ok) return CInputCheck::Refuse(Str::MsgNotAnInteger, DlgCDiaOptionThumb::EditSize);
    if (value < 100 || value > 500) {
        return CInputCheck::Refuse(Str::MsgIntegerRange, DlgCDiaOptionThumb::EditSize,
                                   {QStringLiteral("100"), QStringLiteral("500")});
    }
    if (size) *size = value;
    return CInputCheck::Ok();
}

CFolderCheck CheckPictureFolder(const QString& text) {
    // Nothing is trimmed here, so a text of blanks alone passes this test and goes on to Classify,
    // unlike in CheckThumbFolder.
    if (text.isEmpty()) return {CFolderCheck::Verdict::Refuse, Str::MsgPathMissing};
    QString copy = text;
    return Classify(copy, Str::MsgCreatePictureFolder);
}

CFolderCheck CheckThumbFolder(QString& text) {
    text = text.trimmed();
    if (text.isEmpty()) return {CFolderCheck::Verdict::Refuse, Str::MsgPathMissing};
    return Classify(text, Str::MsgCreateThumbFolder);
}

bool ThumbChangeNoticeDue(const CThumbShape& before, const CThumbShape& after) {
    if (!after.on) return false;
    return after.folder != before.folder || after.quality != before.quality || after.size != before.size ||
           !before.on;
}

}  // namespace zv
