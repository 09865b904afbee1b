#pragma once
#include <QString>
#include <QStringList>

namespace zv {

// What a page's input check found: nothing to say, or a message (string id, with the arguments for its
// "%1", "%2") and the control that gets the focus while the page stays open.
struct CInputCheck {
    int messageId = 0;
    int focusId = 0;
    QStringList arguments;

    bool Passed() const { return messageId == 0; }
    // The message text with its arguments filled in.
    QString Text() const;

    static CInputCheck Ok() { return {}; }
    static CInputCheck Refuse(int messageId, int focusId, const QStringList& arguments = {}) {
        return {messageId, focusId, arguments};
    }
};

// A folder typed on an option page: accepted, refused with a warning, or missing with a question whether
// to create it.
struct CFolderCheck {
    enum class Verdict { Accept, Refuse, AskCreate };
    Verdict verdict = Verdict::Accept;
    int messageId = 0;
};

// Picture-number page: with leading zeros the length text, blanks around it allowed, must be a whole
// number from 5 to 20 (message 541 on the length edit); without them it is not looked at. length receives
// the value when the check passed with leading zeros.
CInputCheck CheckPictureNumberLength(bool leadingZeros, const QString& text, int* length);

// Thumbnail page: the size text must be a whole number (61712) from 100 to 500 (61714).
CInputCheck CheckThumbSize(const QString& text, int* size);

// Folders page: an empty text is refused (522); otherwise the folder is classified on a copy of the text
// (499 no drive, 500 invalid characters, question 501 when it is missing).
CFolderCheck CheckPictureFolder(const QString& text);

// Thumbnail page: the folder text loses white space at both ends and trailing separators (the caller keeps
// the shortened text); empty is refused (522), then 499, 500, and question 987 when it is missing.
CFolderCheck CheckThumbFolder(QString& text);

// The thumbnail settings that decide whether existing thumbnails may no longer match.
struct CThumbShape {
    QString folder;
    int quality = 0;
    int size = 0;
    bool on = false;
};

// Notice 724 is due when thumbnails are on and the folder (case-sensitively), quality or size changed, or
// thumbnails were off before.
bool ThumbChangeNoticeDue(const CThumbShape& before, const CThumbShape& after);

}  // namespace zv
