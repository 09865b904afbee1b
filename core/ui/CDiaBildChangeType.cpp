/*
 * Asks whether a command works on the marked or on all entries and turns the answer into record
 * numbers. The operation kind selects the texts and the help topic from one table. ChoosePictures
 * runs the dialog, reads the scope after IDOK and then calls just the matching callback. An empty
 * result gets the same message as a window without rows, so a caller receives either nothing or at
 * least one number.
 */
#include "CDiaBildChangeType.h"

#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaBildChangeType.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {
namespace {

struct KindTexts {
    int captionId;  // 0: the template's caption and question stay
    int questionId;
    int helpTopic;  // 0: F1 sends nothing
};

// Indexed by CDiaBildChangeType::Kind, so the rows must stay in the order of that enum: kind 2
// takes caption 730, question 741 and help topic 85.
constexpr KindTexts kKinds[] = {
    {0, 0, 56},      {727, 728, 74}, {730, 741, 85},  {806, 807, 104},
    {896, 897, 103}, {524, 683, 0},  {1067, 1068, 0},
};

// Null for a kind outside the table; the dialog then keeps the template's texts and has no help
// topic.
const KindTexts* TextsOf(int kind) {
    if (kind < 0 || kind >= static_cast<int>(std::size(kKinds))) return nullptr;
    return &kKinds[kind];
}

}  // namespace

CDiaBildChangeType::CDiaBildChangeType(int kind, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaBildChangeType::kTemplate), parent), m_kind(kind) {}

int CDiaBildChangeType::HelpTopicOf(int kind) {
    const KindTexts* texts = TextsOf(kind);
    return texts ? texts->helpTopic : 0;
}

bool CDiaBildChangeType::OnInitDialog() {
    if (const KindTexts* texts = TextsOf(m_kind); texts && texts->captionId != 0) {
        setWindowTitle(LoadString(texts->captionId));
        SetDlgItemText(DlgCDiaBildChangeType::Question, LoadString(texts->questionId));
    }
    CheckDlgButton(DlgCDiaBildChangeType::RadioMarked, m_scope == kMarked);
    CheckDlgButton(DlgCDiaBildChangeType::RadioAll, m_scope == kAll);
    return true;
}

void CDiaBildChangeType::OnOK() {
    // Without a tick on "all" the scope falls back to the marked entries, so it is one of the two
    // Scope values.
    m_scope = IsDlgButtonChecked(DlgCDiaBildChangeType::RadioAll) ? kAll : kMarked;
    EndDialog(IDOK);
}

void CDiaBildChangeType::OnHelpKey() {
    if (const int topic = HelpTopicOf(m_kind)) SendHelpTopic(topic);
}

std::optional<std::vector<qint32>> ChoosePictures(QWidget* parent, int kind, bool hasRows,
                                                  const std::function<std::vector<qint32>()>& marked,
                                                  const std::function<std::vector<qint32>()>& all) {
    const auto none = [parent] {
        ZvMessageBox(parent, LoadString(Str::MsgSelectOneEntry), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
    };
    if (!hasRows) {
        none();
        return std::nullopt;
    }
    CDiaBildChangeType choice(kind, parent);
    if (choice.DoModal() != IDOK) return std::nullopt;
    std::vector<qint32> pictures = choice.GetScope() == CDiaBildChangeType::kAll ? all() : marked();
    if (pictures.empty()) {
        none();
        return std::nullopt;
    }
    return pictures;
}

}  // namespace zv
