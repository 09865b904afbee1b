// The current picture of the picture window: loading, checking, saving, New, Delete, rotation, the number
// spin, the calendar and the clipboard commands.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextDocument>
#include <algorithm>
#include <optional>

#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CDataField.h"
#include "CDiaCalendar.h"
#include "CDiaMsgBox.h"
#include "CDiaPictDetAllg.h"
#include "CDiaPictDetAllg2.h"
#include "CDiaPictDetDigital.h"
#include "CDiaPictDetTech.h"
#include "CDiaStatus1.h"
#include "CFormBild.h"
#include "CFormDisabler.h"
#include "CGdPictureImaging.h"
#include "CKeywordTreePanel.h"
#include "CLogFile.h"
#include "COpBildNr.h"
#include "COpCheckMessageQueue.h"
#include "COpPictureDelete.h"
#include "COpPictureSave.h"
#include "COpThumbCreate.h"
#include "COptionBildNr.h"
#include "COptionDigital.h"
#include "COptionThumb.h"
#include "CPictureFormCommands.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CRecBild.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CSqliteReadScope.h"
#include "CStringTable.h"
#include "CWaitCursor.h"
#include "CommandIds.h"
#include "DlgCFormBild.h"
#include "EditTextFill.h"
#include "PictureFieldFormats.h"
#include "PictureFileOrientation.h"
#include "PictureNavigation.h"
#include "StringIds.h"
#include "T_ODate.h"
#include "T_OTime.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

// The id must name a line edit of the dialog, since the cast yields null for any other kind of
// control.
QString CFormBild::FieldText(int id) const {
    return qobject_cast<QLineEdit*>(GetDlgItem(id))->text();
}

// Sets a field on behalf of the program: with m_bLoading raised, OnFieldEdited ignores the change.
// A caller whose value counts as an edit has to set m_bModified itself, as OnNumberSpin and
// OnCalendar do.
void CFormBild::SetFieldText(int id, const QString& text) {
    // The earlier value is put back instead of false, because LoadPicture and ShowNoPicture call
    // this with the flag already raised and rely on it staying up for their next steps.
    const bool was = m_bLoading;
    m_bLoading = true;
    FillLineEdit(qobject_cast<QLineEdit*>(GetDlgItem(id)), text);
    m_bLoading = was;
}

// The form's own flag and the flags of the pages are kept apart, so both are asked. A page that
// was never built has no input and is passed over.
bool CFormBild::IsModified() const {
    if (m_bModified) return true;
    for (int tab = 0; tab < 4; ++tab) {
        const CPictDetPage* page = BuiltPage(tab);
        if (page && page->IsModified()) return true;
    }
    return false;
}

// Text set while m_bLoading is up is no user edit and must not turn the Save button on. A real
// edit sets the flag first, because EnableControls reads it.
void CFormBild::OnFieldEdited() {
    if (m_bLoading) return;
    m_bModified = true;
    EnableControls();
}

// BuildPage connects this to the PictureModified signal of each page. RefreshPage holds m_bLoading
// up while it fills a page, so loading a picture does not mark the form as changed.
void CFormBild::OnPageModified() {
    if (m_bLoading) return;
    m_bModified = true;
    EnableControls();
}

// The record is opened at the first use and then kept, so later pictures only need a seek on it.
CRecBild& CFormBild::PictureRecord() {
    if (!m_record) {
        auto record = std::make_unique<CRecBild>(m_databasePath);
        record->Open();
        // The member is set only after Open has returned: should Open throw, m_record stays empty
        // and the next call tries again.
        m_record = std::move(record);
    }
    return *m_record;
}

// Shows the picture m_nCurrentNr. If its row is not found, a message may appear and the fields
// keep what they showed. m_bModified is left alone here, so a caller that drops edits clears it
// beforehand, as AskSaveChanges does.
void CFormBild::LoadPicture() {
    m_bLoading = true;
    CRecBild& record = PictureRecord();
    // The row, its keywords and its tree nodes are read in one read transaction: the archive's locks are
    // taken once, not once per statement. No message is shown inside it.
    std::optional<CSqliteReadScope> reads(std::in_place, CConnectionRegistry::ForPath(m_databasePath));
    // A picture found shows that there are pictures: emptiness only tells why none was found.
    if (!record.SeekNr(m_nCurrentNr)) {
        // The read transaction ends before a message can appear, because it would otherwise stay
        // open until the user answers.
        reads.reset();
        if (!record.IsTableEmpty()) {
            Message(774, MB_ICONWARNING);
        } else if (!m_bQuietEmpty) {
            Message(145, MB_ICONWARNING);
        }
    } else {
        SetFieldText(DlgCFormBild::Number, record.BI_Nummer);
        SetFieldText(DlgCFormBild::Datum, record.BI_Datum);
        SetFieldText(DlgCFormBild::Date, FormatPictureDate(record.BI_Date));
        // The stored seconds are kept beside the text made from them. SavePicture compares the
        // field with m_shownTime and writes m_storedTime back if the user left the time alone.
        m_storedTime = record.BI_Time;
        m_shownTime = FormatPictureTime(record.BI_Time);
        SetFieldText(DlgCFormBild::Time, m_shownTime);
        // The record already stands on the row, so the visible page is filled from it without a
        // second seek. The other pages are only marked stale.
        ShowOnPages(m_nCurrentNr, &record);
        // Both start out equal; a later turn is recognised by m_rotation differing from
        // m_storedRotation.
        m_rotation = m_storedRotation = CRotationFlip{record.BI_DigiRotate, record.BI_DigiFlip};
        LoadPictureNodes(record.BI_Nr);
        reads.reset();
        ShowCurrentImage();
    }
    m_bLoading = false;
}

// Empties the form without marking it as changed. It does not reset m_nCurrentNr or m_bModified:
// DeleteMarkedPictures does that before it calls this.
void CFormBild::ShowNoPicture() {
    const bool was = m_bLoading;
    m_bLoading = true;
    for (int id : {DlgCFormBild::Number, DlgCFormBild::Datum, DlgCFormBild::Date, DlgCFormBild::Time})
        SetFieldText(id, QString());
    m_shownTime.clear();
    // -1 is also what SavePicture writes for an empty time, so an empty field that nobody touches
    // is saved as no time.
    m_storedTime = -1;
    // With -1 as the picture, RefreshPage fills the visible page from a blank record and gives it
    // no keywords.
    ShowOnPages(-1);
    m_treePanel->ClearChecks();
    m_rotation = m_storedRotation = CRotationFlip{};
    m_bLoading = was;
}

// Runs a change to several fields as one single edit: the handlers are muted while it runs, page
// flags it raised are lowered again, and the form's own m_bModified then stands for the whole
// change.
void CFormBild::ApplyFieldValues(const std::function<void()>& change) {
    // Setting the fields one by one must not run the per-field change handling.
    // A page built or filled by the change held no edits before it.
    bool pageModified[4];
    for (int tab = 0; tab < 4; ++tab) {
        const CPictDetPage* page = CurrentPage(tab);
        // Remembers which pages held user edits before the change. If only page 3 was modified,
        // pages 0 to 2 are reset afterwards and page 3 keeps its flag.
        pageModified[tab] = page && page->IsModified();
    }
    const bool was = m_bLoading;
    m_bLoading = true;
    change();
    m_bLoading = was;
    for (int tab = 0; tab < 4; ++tab) {
        CPictDetPage* page = BuiltPage(tab);
        if (page && !pageModified[tab]) page->ResetModified();
    }
    // With neither a new nor a current picture there is nothing the values could be saved to, so
    // the form is not marked as changed.
    if (m_bNewPicture || m_nCurrentNr >= 0) m_bModified = true;
    EnableControls();
}

// The outputs are written only when the result is true. The orientation is the one on show,
// including a turn that is not saved yet.
bool CFormBild::CurrentPicture(int* pictureNr, CRotationFlip* orientation) const {
    if (m_nCurrentNr < 0) return false;
    *pictureNr = m_nCurrentNr;
    *orientation = m_rotation;
    return true;
}

void CFormBild::ShowCurrentImage() {
    // Two flips cancel each other, so only the remainder counts: 3 becomes 1 and 2 becomes 0. The
    // reduced value stays in m_rotation and is the one saved later.
    m_rotation.flip %= 2;
    PostToMainFrame(UM_SHOW_PICTURE_IMAGE, m_nCurrentNr, ShowImageParam(m_rotation));
}

// Derives the state of the controls from m_bNewPicture, m_nCurrentNr, m_nCopySourceNr and
// IsModified, so it has to run after any of them changes.
void CFormBild::EnableControls() {
    const bool editable = m_bNewPicture || m_nCurrentNr >= 0;
    for (int tab = 0; tab < 4; ++tab) {
        if (CPictDetPage* page = BuiltPage(tab)) page->EnableControls(editable);
    }
    for (int id : {DlgCFormBild::Date, DlgCFormBild::Time, DlgCFormBild::Datum, DlgCFormBild::Number,
                   DlgCFormBild::CalendarButton, DlgCFormBild::NumberSpin, DlgCFormBild::DeleteButton})
        GetDlgItem(id)->setEnabled(editable);
    GetDlgItem(DlgCFormBild::SaveButton)->setEnabled(IsModified());
    m_treePanel->SetEnabled(editable);
    m_treePanel->SetChangesCount(m_nCurrentNr >= 0);
    GetDlgItem(DlgCFormBild::ButtonHSuche)->setEnabled(editable);
    GetDlgItem(DlgCFormBild::ButtonKopieren)->setEnabled(m_nCurrentNr >= 0);
    GetDlgItem(DlgCFormBild::ButtonEinfuegen)->setEnabled(m_nCopySourceNr >= 0);
}

// Locks the list and the buttons that could start another action while a save runs.
void CFormBild::EnableForm(bool enable) {
    m_listPictures->setEnabled(enable);
    for (int id : {DlgCFormBild::DeleteButton, DlgCFormBild::NewButton, DlgCFormBild::CloseButton,
                   DlgCFormBild::NewPictures})
        GetDlgItem(id)->setEnabled(enable);
    const bool newPictures =
        qobject_cast<QAbstractButton*>(GetDlgItem(DlgCFormBild::NewPictures))->isChecked();
    // Enabling the form is not enough for the two release buttons: the NewPictures button must be
    // checked too.
    GetDlgItem(DlgCFormBild::Release)->setEnabled(enable && newPictures);
    GetDlgItem(DlgCFormBild::ReleaseAll)->setEnabled(enable && newPictures);
    // Save is only switched off here. Switching it on is left to EnableControls, which knows
    // whether there are changes.
    if (!enable) GetDlgItem(DlgCFormBild::SaveButton)->setEnabled(false);
}

// Returns 1 if the input can be saved. At the first refusal it returns 0, with the focus moved to
// the control in question. It has to pass before SavePicture, which would store an unreadable date
// or time as -1 without a word.
int CFormBild::ValidateInput() {
    const unsigned warning = MB_ICONWARNING;
    QString number = FieldText(DlgCFormBild::Number);
    if (number.isEmpty()) {
        SelectTab(0);
        Message(238, warning);
        GetDlgItem(DlgCFormBild::Number)->setFocus();
        return 0;
    }
    const COptionBildNr& numbers = m_appData.GetOptionBildNr();
    if (m_bNewPicture && numbers.GetNull()) {
        // The padding comes before the query below, so that the query tests the number in the form
        // in which it will be saved.
        COpBildNr().PadWithZeros(number, true, numbers.GetLen());
        SetFieldText(DlgCFormBild::Number, number);
    }
    if (m_bNewPicture || m_bModified) {
        // Another picture with the number (letter case aside); the picture's own number never counts.
        CSqliteStatement other =
            CConnectionRegistry::ForPath(m_databasePath)
                ->Prepare(
                    QStringLiteral("SELECT 1 FROM Tbl_Bild WHERE BI_Nummer = ? AND BI_Nr <> ? LIMIT 1"));
        other.BindText(1, number);
        // A new picture has no record number yet; -1 excludes no stored picture, so the number is
        // compared with all of them.
        other.BindInt(2, m_bNewPicture ? -1 : m_nCurrentNr);
        if (other.Step()) {
            Message(399, warning);
            GetDlgItem(DlgCFormBild::Number)->setFocus();
            return 0;
        }
    }
    const QString date = FieldText(DlgCFormBild::Date).trimmed();
    T_ODate day;
    // An empty date is allowed. Only a text that is present has to parse, and Parse reports
    // success with 0.
    if (!date.isEmpty() && day.Parse(date, 0) != 0) {
        // The date and time fields are hidden on the other tabs, so the first tab must be selected
        // before one of them can take the focus.
        SelectTab(0);
        Message(841, warning);
        GetDlgItem(DlgCFormBild::Date)->setFocus();
        return 0;
    }
    const QString timeText = FieldText(DlgCFormBild::Time).trimmed();
    T_OTime time;
    if (!timeText.isEmpty() && time.Parse(timeText, 0) != 0) {
        SelectTab(0);
        Message(842, warning);
        GetDlgItem(DlgCFormBild::Time)->setFocus();
        return 0;
    }
    // Pages in tab order General, General 2, Technical, Digital; a page not filled with this picture holds
    // no edits.
    for (int tab = 0; tab < 4; ++tab) {
        CPictDetPage* page = CurrentPage(tab);
        if (page && !page->Validate()) {
            // The page is not stale here, so selecting its tab does not load it again and the
            // refused input stays for the user to correct.
            SelectTab(tab);
            page->GotoDlgCtrl(page->LastRefusedControl());
            return 0;
        }
    }
    return 1;
}

// Hands the form's values to COpPictureSave and, once they are stored, makes the form's state
// match the saved row. m_bNewPicture must stay set until the end: the field callback, the choice
// between Create and Update and the list handling all read it.
void CFormBild::SavePicture() {
    const CWaitCursor wait;
    // A failed save leaves the form usable: the error passes this guard on its way to the boundary.
    const CFormDisabler disabled([this](bool enable) {
        if (!enable) {
            EnableForm(false);
            return;
        }
        EnableControls();
        EnableForm(true);
        // EnableForm(true) switches the Delete button on whatever the picture, so EnableControls
        // runs once more to set it by the current state.
        EnableControls();
    });
    COpCheckMessageQueue::PumpMessages();
    // Filled by the callback below, which holds it by reference. It reaches m_storedTime only
    // after the save has succeeded.
    qint32 storedTime = -1;
    COpPictureSave::CPicture picture;
    picture.fields = [this, &storedTime](CRecBild& record) {
        // A page not filled with this picture holds no edits: the record keeps its stored values.
        for (int tab = 0; tab < 4; ++tab) {
            if (CPictDetPage* page = CurrentPage(tab)) page->SaveToRecord(record);
        }
        record.BI_Nummer = FieldText(DlgCFormBild::Number);
        record.BI_DigiFlip = static_cast<qint16>(m_rotation.flip);
        record.BI_DigiRotate = static_cast<qint16>(m_rotation.rotation);
        // A new picture's camera file tells how it stands, unless the user turned it already.
        if (m_bNewPicture && !record.BI_DigiFilePict.isEmpty()) {
            // The pages must have written to the record by now, because the camera file is found
            // through BI_DigiFilePict.
            TakeFileOrientation(record, PictureImageFile(m_databasePath, record));
            // The form takes over the orientation read from the file, so that it agrees with the
            // record being saved.
            m_rotation = CRotationFlip{record.BI_DigiRotate, record.BI_DigiFlip};
        }
        const QString dateText = FieldText(DlgCFormBild::Date).trimmed();
        T_ODate date;
        record.BI_Date = !dateText.isEmpty() && date.Parse(dateText, 0) == 0 ? date.GetDayNumber() : -1;
        const QString timeText = FieldText(DlgCFormBild::Time).trimmed();
        // An unchanged text keeps the exact stored value. If 45296 seconds (12:34:56) were shown
        // as 12:34, parsing the text would give 45240 and lose the 56 seconds.
        if (timeText == m_shownTime) {
            record.BI_Time = m_storedTime;
        } else {
            T_OTime time;
            record.BI_Time =
                !timeText.isEmpty() && time.Parse(timeText, 0) == 0 ? time.GetSecondsOfDay() : -1;
        }
        record.BI_Datum = FieldText(DlgCFormBild::Datum);
        storedTime = record.BI_Time;
    };
    // The keywords of a general page not filled with this picture hold no edits.
    if (CurrentPage(0) != nullptr) picture.keywords = m_pPageGeneral->AssignedKeywords();
    const QList<int> nodes = m_treePanel->CheckedNodes();
    picture.treeNodes = std::vector<qint32>(nodes.begin(), nodes.end());

    COpPictureSave save(m_databasePath);
    // The thumbnail follows the saved picture's file, found by the one path rule.
    if (m_appData.GetOptionThumb().GetOn() != 0) {
        // The picture number comes in as an argument because a new picture has none until it is
        // created.
        save.SetThumbnailWriter([this](qint32 number) {
            COpThumbCreate thumbnails(m_databasePath);
            thumbnails.SetThumbOptions(&m_appData.GetOptionThumb());
            CGdPictureImaging imaging;
            thumbnails.CreateForPicture(number, imaging);
            PostToMainFrame(UM_THUMBNAILS_MADE, number);
        });
    }
    qint32 number = -1;
    if (m_bNewPicture) {
        number = save.Create(picture);
    } else if (save.Update(m_nCurrentNr, picture)) {
        number = m_nCurrentNr;
    }
    if (number < 0) {
        // The picture was deleted meanwhile: the changes cannot be stored, and the user is told so.
        Message(774, MB_ICONWARNING);
        // Leaving here keeps m_bModified and the stored values as they were, so the input still
        // counts as unsaved.
        return;
    }
    m_storedRotation = m_rotation;
    m_storedTime = storedTime;
    m_shownTime = FieldText(DlgCFormBild::Time).trimmed();
    // RefreshPage seeks this number for a page filled later. After New it would otherwise still be
    // the number of the picture shown before.
    m_pagesPicture = number;
    if (m_bNewPicture) {
        m_model->AppendRow(number);
        // AppendRow has put the picture at the end, so its row is the count less one: with 10 rows
        // before, the count is 11 and the row is 10.
        MakeCurrentRow(m_model->rowCount() - 1, true);
        if (m_pPageDigital) m_pPageDigital->SetPictureNumber(number);
    } else if (m_nCurrentRow >= 0) {
        m_model->RefreshRow(m_nCurrentRow);
    }
    RecountPictures();
    UpdateCountLabel();
    m_bNewPicture = false;
    m_bModified = false;
}

// Returns 1 if the caller may go on, because nothing was changed, the changes were dropped or a
// save was run, and 0 if the input was refused. A silent value other than 0 skips the question and
// goes straight to saving.
int CFormBild::AskSaveChanges(int silent) {
    if (!IsModified()) return 1;
    if (!silent && ZvMessageBox(this, LoadString(Str::AskSaveChanges), LoadString(Str::CaptionQuestion),
                                MB_YESNO | MB_ICONQUESTION) != IDYES) {
        PostToMainFrame(UM_THUMBS_DISCARD_CHANGES);
        m_bModified = false;
        for (int tab = 0; tab < 4; ++tab) {
            if (CPictDetPage* page = BuiltPage(tab)) page->ResetModified();
        }
        // The fields show the stored picture again, so that no dropped value is saved later.
        if (!m_bNewPicture && m_nCurrentNr >= 0) LoadPicture();
        EnableControls();
        return 1;
    }
    if (ValidateInput()) {
        SavePicture();
        return 1;
    }
    EnableControls();
    PostToMainFrame(UM_THUMBS_DISCARD_CHANGES);
    return 0;
}

// Works like AskSaveChanges but tells the outcomes apart: 0 for no changes, 247 for dropped, 511
// after SavePicture was run and 133 for refused input. A refusal is not 0 either, so callers have
// to compare the values.
int CFormBild::QuerySaveChanges(int silent) {
    if (!IsModified()) return 0;
    if (!silent && ZvMessageBox(this, LoadString(Str::AskSaveChanges), LoadString(Str::CaptionQuestion),
                                MB_YESNO | MB_ICONQUESTION) != IDYES) {
        m_bModified = false;
        for (int tab = 0; tab < 4; ++tab) {
            if (CPictDetPage* page = BuiltPage(tab)) page->ResetModified();
        }
        if (!m_bNewPicture && m_nCurrentNr >= 0) LoadPicture();
        EnableControls();
        return 247;
    }
    if (ValidateInput()) {
        SavePicture();
        return 511;
    }
    EnableControls();
    return 133;
}

// Prepares the form for a new picture; the database is not written until SavePicture calls Create.
// It stops at once if pending input was refused.
void CFormBild::NewPicture() {
    if (!AskSaveChanges(0)) return;
    SelectTab(0);
    const CDataField& flags = m_appData.GetDataField();
    // Page builds and fills each page first, so that values not cleared by the flags carry over
    // from the picture before. A page left stale would be skipped by ValidateInput and
    // SavePicture, and its values would be lost.
    for (int tab = 0; tab < 4; ++tab) Page(tab).ClearAfterNew(flags);
    m_listPictures->clearSelection();
    m_nCurrentNr = -1;
    m_nCurrentRow = -1;
    // The turn belongs to the picture shown before: a new one starts upright.
    m_rotation = m_storedRotation = CRotationFlip{};
    // Fields whose flag is off keep their text as a starting value for the new picture.
    if (flags.GetDelDatum()) SetFieldText(DlgCFormBild::Datum, QString());
    if (flags.GetDelDate()) SetFieldText(DlgCFormBild::Date, QString());
    if (flags.GetDelTime()) SetFieldText(DlgCFormBild::Time, QString());
    if (flags.GetDelKeywordTree()) m_treePanel->ClearChecks();
    // The new picture never shows the number of the one before: the next number, or none.
    if (!flags.GetDelNummer() && m_appData.GetOptionBildNr().GetBildNrIncOn()) {
        QString number = FieldText(DlgCFormBild::Number);
        // The field still holds the number of the picture before, and NextNumber changes the copy
        // of it in place.
        COpBildNr().NextNumber(number, m_appData.GetOptionBildNr().GetNull(),
                               m_appData.GetOptionBildNr().GetLen());
        SetFieldText(DlgCFormBild::Number, number);
        // The proposed number already counts as an edit, so Save is available without further
        // typing.
        m_bModified = true;
    } else {
        SetFieldText(DlgCFormBild::Number, QString());
    }
    // With m_nCurrentNr at -1, this flag alone keeps the fields editable, so it must be set before
    // EnableControls runs.
    m_bNewPicture = true;
    EnableControls();
    GetDlgItem(DlgCFormBild::Number)->setFocus();
}

// Works on the rows marked in the list, which need not include the picture on show.
void CFormBild::DeleteMarkedPictures() {
    const std::vector<int> rows = m_listPictures->SelectedRows();
    if (rows.empty()) {
        Message(576, MB_ICONINFORMATION);
        return;
    }
    const int n = static_cast<int>(rows.size());
    const QString question =
        n == 1 ? LoadString(Str::AskDeleteMarkedPicture)
               : LoadString(Str::AskDeleteMarkedPictures).replace(QStringLiteral("%d"), QString::number(n));
    if (ZvMessageBox(this, question, LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return;

    std::vector<qint32> pictures;
    pictures.reserve(rows.size());
    // The delete operation takes record numbers while RemoveRows takes rows, so both lists are
    // kept until the end.
    for (int row : rows) pictures.push_back(m_model->RecordNumber(row));
    CDiaStatus1 progress;
    progress.ShowCentered();
    progress.SetRange(n);
    COpPictureDelete op(*CConnectionRegistry::ForPath(m_databasePath));
    op.SetImageFileRule(m_appData.GetOptionDigital().GetImageFileDelete());
    op.SetThumbnailFolder(m_appData.GetOptionThumb().GetFolder());
    // The folder window drops all of its rows of the deleted pictures at once.
    QVariantList removedLinks;
    op.SetFolderLinkRemoved([&removedLinks](int link) { removedLinks.append(link); });
    op.SetReleaseImageFile([this] { SendToMainFrame(UM_RELEASE_IMAGE_FILE, 0, 0); });
    op.SetAskDeleteFile([this](const QString& path) {
        CDiaMsgBox box(this);
        box.SetText(LoadString(Str::AskDeleteImageFile).replace(QStringLiteral("%s"), path));
        box.DoModal();
        return static_cast<int>(box.GetAnswer());
    });
    // The records go in one transaction on a thread of their own: while its bar moves, windows paint, and
    // user input and commands wait for its end. The rows go only after it, so a failed delete leaves them
    // listed.
    op.RunAside(pictures, [&](int handled) {
        progress.SetPos(handled);
        COpCheckMessageQueue::PumpMessages();
    });
    if (!removedLinks.isEmpty()) SendToMainFrame(UM_PICTURE_DELETED, removedLinks, 0);
    m_model->RemoveRows(rows);
    COpCheckMessageQueue::PumpMessages();
    progress.hide();
    // Whichever rows were marked, the form ends up without a current picture; a new picture not
    // yet saved and any other pending input are given up with it.
    m_nCurrentNr = -1;
    m_nCurrentRow = -1;
    m_bNewPicture = false;
    m_bModified = false;
    ShowNoPicture();
    EnableControls();
    EnableReleaseButtons();
    UpdateCountLabel();
}

void CFormBild::SetImageRotateFlipRelative(int step, int mirrorKind) {
    bool badStep = false;
    // The result is taken over even when a bad step is reported; that case is only logged.
    m_rotation = ApplyRotateFlip(m_rotation, step, mirrorKind, &badStep);
    if (badStep) {
        CLogFile::GetInstance().Log(
            QStringLiteral("CFormBild::SetImageRotateFlipRelative: Error rotate, FlipCnt = %1")
                .arg(m_rotation.flip));
    }
    // Turning back to the stored orientation does not clear m_bModified, because another edit may
    // have set it.
    if (m_rotation != m_storedRotation) {
        m_bModified = true;
        EnableControls();
    }
}

// Sets the orientation outright, where SetImageRotateFlipRelative starts from the present one.
// Neither of them asks for the image to be shown again.
void CFormBild::SetRotationFlip(int rotation, int flip) {
    m_rotation = CRotationFlip{rotation, flip};
    if (m_rotation != m_storedRotation) {
        m_bModified = true;
        EnableControls();
    }
}

void CFormBild::OnNumberSpin(int delta) {
    const CNumberStep step =
        StepPictureNumber(FieldText(DlgCFormBild::Number), delta, m_appData.GetOptionBildNr().GetNull());
    // A message number other than 0 means that the number could not be stepped; the field then
    // keeps its text.
    if (step.messageId != 0) {
        Message(step.messageId, MB_ICONWARNING);
        GetDlgItem(DlgCFormBild::Number)->setFocus();
        return;
    }
    SetFieldText(DlgCFormBild::Number, step.number);
    // SetFieldText mutes the edit handler, so the change has to be marked here.
    m_bModified = true;
    EnableControls();
}

void CFormBild::OnCalendar() {
    const QString text = FieldText(DlgCFormBild::Date).trimmed();
    T_ODate date;
    CDiaCalendar calendar(this);
    // An empty or unreadable date opens the calendar with 0 in place of a day number.
    calendar.SetDayNumber(!text.isEmpty() && date.Parse(text, 0) == 0 ? date.GetDayNumber() : 0);
    if (calendar.DoModal() != IDOK) return;
    SetFieldText(DlgCFormBild::Date, FormatPictureDate(calendar.GetDayNumber()));
    m_bModified = true;
    EnableControls();
}

void CFormBild::ReloadPageLists() {
    // A page built later fills its lists then.
    for (int tab = 0; tab < 4; ++tab) {
        if (CPictDetPage* page = BuiltPage(tab)) page->ReloadLists();
    }
}

void CFormBild::ReloadMediaList() {
    if (m_pPageDigital) m_pPageDigital->ReloadMedia();
}

// Goes to the page directly and not through PageGeneral(), which would build and fill the page
// just to pass on a name.
void CFormBild::OnKeywordAdded(const QString& name, int number) {
    if (m_pPageGeneral) m_pPageGeneral->OnKeywordAdded(name, number);
}

void CFormBild::OnKeywordRenamed(const QString& oldName, const QString& newName) {
    if (m_pPageGeneral) m_pPageGeneral->OnKeywordRenamed(oldName, newName);
}

void CFormBild::OnKeywordRemoved(const QString& name) {
    if (m_pPageGeneral) m_pPageGeneral->OnKeywordRemoved(name);
}

// Returns true for a command dealt with here and leaves the rest to CPictureFormCommands. Whether
// a command is enabled is not checked again, and an id added here needs its case in HandlesCommand
// too.
bool CFormBild::OnCommand(int id) {
    // The focus may be on no widget or on another kind of control. Both casts then give null and
    // the edit commands do nothing, yet still count as handled.
    QWidget* focus = QApplication::focusWidget();
    auto* edit = qobject_cast<QLineEdit*>(focus);
    auto* text = qobject_cast<QPlainTextEdit*>(focus);
    switch (id) {
        case Cmd::RecordNew:
            NewPicture();
            return true;
        case DlgCFormBild::SaveButton:
            if (ValidateInput()) SavePicture();
            return true;
        case Cmd::RecordDelete:
        case Cmd::DeleteCurrentRecord:
            DeleteMarkedPictures();
            return true;
        case Cmd::ShowAllPictures:
            ShowAllPictures();
            return true;
        case Cmd::NavToNumber:
            FindByNumber();
            return true;
        case Cmd::KeywordTreeNodeSearch:
            SearchChosenNode();
            return true;
        case Cmd::NavFirst:
        case Cmd::NavLast:
        case Cmd::NavNext:
        case Cmd::NavPrevious:
        case Cmd::NavForwardTen:
        case Cmd::NavBackTen: {
            static const std::pair<int, NavigationType> commands[] = {
                {Cmd::NavFirst, NavigationType::First},
                {Cmd::NavLast, NavigationType::Last},
                {Cmd::NavNext, NavigationType::Next},
                {Cmd::NavPrevious, NavigationType::Previous},
                {Cmd::NavForwardTen, NavigationType::Forward10},
                {Cmd::NavBackTen, NavigationType::Back10}};
            for (const auto& [command, type] : commands) {
                if (command == id) Navigate(static_cast<int>(type));
            }
            return true;
        }
        case Cmd::LoadDocument:
            // The accessor builds and fills the page if needed, so the command works on the
            // current picture even if that tab was never opened.
            PageGeneral2().OpenDocument();
            return true;
        case Cmd::LoadImageFile:
            PageDigital().OpenInExternalProgram();
            return true;
        case Cmd::EditCopy:
            if (edit) edit->copy();
            if (text) text->copy();
            return true;
        case Cmd::EditCut:
            if (edit) edit->cut();
            if (text) text->cut();
            return true;
        case Cmd::EditPaste:
            if (edit) edit->paste();
            if (text) text->paste();
            return true;
        case Cmd::EditUndo:
            if (edit) edit->undo();
            if (text) text->undo();
            return true;
        default:
            return CPictureFormCommands(*this, m_appData).Run(id);
    }
}

// Tells whether the form knows a command and, through enabled, whether it can run now. It should
// know the same ids as OnCommand.
bool CFormBild::HandlesCommand(int id, bool* enabled) const {
    QWidget* focus = QApplication::focusWidget();
    const auto* edit = qobject_cast<const QLineEdit*>(focus);
    const auto* text = qobject_cast<const QPlainTextEdit*>(focus);
    const bool hasSelection =
        (edit && edit->hasSelectedText()) || (text && text->textCursor().hasSelection());
    const bool editable = (edit && !edit->isReadOnly()) || (text && !text->isReadOnly());
    bool on = true;
    switch (id) {
        case Cmd::RecordNew:
        case Cmd::ShowAllPictures:
        case Cmd::NavToNumber:
        case Cmd::KeywordTreeNodeSearch:
        case Cmd::NavFirst:
        case Cmd::NavLast:
        case Cmd::NavNext:
        case Cmd::NavPrevious:
        case Cmd::NavForwardTen:
        case Cmd::NavBackTen:
            break;
        case DlgCFormBild::SaveButton:
            on = IsModified();
            break;
        case Cmd::RecordDelete:
        case Cmd::DeleteCurrentRecord:
            // The same condition by which EnableControls sets the Delete button, so that menu and
            // button agree.
            on = m_bNewPicture || m_nCurrentNr >= 0;
            break;
        case Cmd::LoadDocument:
        case Cmd::LoadImageFile:
            // Unlike deleting, these need a stored picture: a new one that is not saved yet is not
            // enough.
            on = m_nCurrentNr >= 0;
            break;
        case Cmd::EditCopy:
        case Cmd::EditCut:
            on = hasSelection;
            break;
        case Cmd::EditPaste:
            on = editable && !QApplication::clipboard()->text().isEmpty();
            break;
        case Cmd::EditUndo:
            on = (edit && edit->isUndoAvailable()) || (text && text->document()->isUndoAvailable());
            break;
        default:
            return CPictureFormCommands::Handles(id, enabled);
    }
    // A caller that only wants to know whether the command belongs here may pass null.
    if (enabled) *enabled = on;
    return true;
}

}  // namespace zv
