/*
 * Runs the text import for a window: the constructor builds the import object, and Run gives it a
 * message box question and the caller's step callback, then returns its result code unchanged.
 */
#include "CTextImportRun.h"

#include "CServices.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

CTextImportRun::CTextImportRun(const QString& databasePath, const CKvImportOption& option,
                               const COptionBildNr& bildNr, QWidget* parent)
    : m_op(databasePath, option, bildNr), m_parent(parent) {}

int CTextImportRun::Run(const StepCallback& step) {
    COpTextImport::CHooks hooks;
    hooks.askOverwrite = [this](const QString& number) {
        const int answer = ZvMessageBox(
            m_parent, LoadString(Str::AskTextImportOverwrite).replace(QLatin1String("%s"), number),
            LoadString(Str::CaptionQuestion), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDYES) return COpTextImport::EAnswer::Yes;
        if (answer == IDNO) return COpTextImport::EAnswer::No;
        // Whatever is neither IDYES nor IDNO ends the run, so an unexpected answer overwrites
        // nothing.
        return COpTextImport::EAnswer::Cancel;
    };
    // Refers to the caller's step, which need not outlive Run: the next Run replaces this hook
    // before m_op starts.
    hooks.step = [&step](const COpTextImport::CCounters& counters) {
        return step(
            {.processed = counters.processed, .inserted = counters.inserted, .updated = counters.updated});
    };
    m_op.SetHooks(std::move(hooks));
    return m_op.Run();
}

}  // namespace zv
