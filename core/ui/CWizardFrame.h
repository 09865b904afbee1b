#pragma once
#include <vector>

#include "CDialogBase.h"
#include "CUserMessageReceiver.h"

namespace zv {

class CWizardPage;

// The frame of a wizard: its pages are child dialogs laid at its top left, one visible at a time; the
// window's title names the page. "Weiter  >" lets the subclass check and save the page before it moves on;
// on the last page the subclass runs the work, after which only "Fertigstellen" remains. While a page
// reports itself busy the frame takes no input: its buttons are disabled, Esc and the close box refused.
class CWizardFrame : public CDialogBase, public CUserMessageReceiver {
    Q_OBJECT
  public:
    static constexpr int kBackButton = 1853;
    static constexpr int kNextButton = 1854;

    // The current page counted from 0; the page count once the work has run.
    int CurrentPage() const { return m_current; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    bool IsFinished() const { return m_current >= PageCount(); }
    bool IsBusy() const { return m_busy; }
    CWizardPage* Page(int index) const { return m_pages.at(static_cast<std::size_t>(index)).page; }

    // UM_WIZARD_PAGE_BUSY (wParam 1 busy, 0 idle) and UM_WIZARD_CLOSE (ends the wizard with OK).
    qintptr OnUserMessage(const CUserMessage& message) override;

  protected:
    CWizardFrame(const QString& templateName, QWidget* parent);

    // Called by the subclass's constructor, in page order; titleId is the string of the window's title.
    void AddPage(CWizardPage* page, int titleId);

    // The page's check and save on "Weiter  >"; false keeps the page.
    virtual bool LeavePage(int page) = 0;
    // A page reached by "Weiter  >" (not the last one) refreshes from the saved settings.
    virtual void EnterPage(int page) { Q_UNUSED(page); }
    // Runs the work once the last page is shown; it ends with Finish() or by ending the dialog.
    virtual void RunWork() = 0;
    // After the work: "Abbrechen" and "<  Zurück" hidden, "Weiter  >" reads "Fertigstellen".
    void Finish();
    // The last page starts its work itself (a button of its own): it is reached and left like the others,
    // "Weiter  >" is disabled there, "<  Zurück" only on the first page, and RunWork is never called.
    void SetLastPageStartsItself() { m_lastPageStartsItself = true; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    struct Entry {
        CWizardPage* page = nullptr;
        int titleId = 0;
    };
    void ShowPage(int index);
    void Next();
    void Back();
    void SetBusy(bool busy);

    std::vector<Entry> m_pages;
    int m_current = 0;
    bool m_busy = false;
    bool m_lastPageStartsItself = false;
};

}  // namespace zv
