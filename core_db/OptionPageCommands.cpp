/*
 * Maps the option command ids to their dialog pages and runs the chosen page modally, handing back
 * its result. Pages with one settings object go through RunBound, which gives them the address of
 * that object. IsOptionPageCommand and RunOptionPage each have their own list of cases, so a new
 * page command must be added to both.
 */
#include "OptionPageCommands.h"

#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CDiaOptionBildNr.h"
#include "CDiaOptionDatabase.h"
#include "CDiaOptionDigital.h"
#include "CDiaOptionExif.h"
#include "CDiaOptionFeld.h"
#include "CDiaOptionMisc.h"
#include "CDiaOptionPath.h"
#include "CDiaOptionThumb.h"
#include "CommandIds.h"

namespace zv {

namespace {

// The caller names Page, and Option is deduced from the argument. A page type fits when it can be
// built from the parent and its SetOption takes the address of that settings object.
template <class Page, class Option>
int RunBound(Option& option, QWidget* parent) {
    Page page(parent);
    page.SetOption(&option);
    return page.DoModal();
}

}  // namespace

bool IsOptionPageCommand(int commandId) {
    switch (commandId) {
        case Cmd::OptionMisc:
        case Cmd::OptionFeld:
        case Cmd::OptionBildNr:
        case Cmd::OptionDigital:
        case Cmd::OptionExif:
        case Cmd::OptionThumb:
        case Cmd::OptionPath:
        case Cmd::OptionDatabase:
            return true;
        default:
            return false;
    }
}

void ReleaseOldDatabase(const QString& previous, const CAppData& appData) {
    // If the page ended with the same path, previous is still the file in use and its connection
    // must stay open.
    if (appData.GetDatabasePath() != previous) CConnectionRegistry::Close(previous);
}

int RunOptionPage(int commandId, CAppData& appData, QWidget* parent) {
    switch (commandId) {
        case Cmd::OptionMisc:
            return RunBound<CDiaOptionMisc>(appData.GetOptionMisc(), parent);
        case Cmd::OptionBildNr:
            return RunBound<CDiaOptionBildNr>(appData.GetOptionBildNr(), parent);
        case Cmd::OptionDigital:
            return RunBound<CDiaOptionDigital>(appData.GetOptionDigital(), parent);
        case Cmd::OptionExif:
            return RunBound<CDiaOptionExif>(appData.GetOptionExif(), parent);
        case Cmd::OptionThumb:
            return RunBound<CDiaOptionThumb>(appData.GetOptionThumb(), parent);
        case Cmd::OptionFeld: {
            CDiaOptionFeld page(parent);
            return page.DoModal();
        }
        case Cmd::OptionPath: {
            CDiaOptionPath page(parent);
            return page.DoModal();
        }
        case Cmd::OptionDatabase: {
            CDiaOptionDatabase page(parent);
            page.SetAppData(&appData);
            return page.DoModal();
        }
        default:
            // Differs from IDOK, so a caller that compares with IDOK treats an unknown id like a
            // cancelled page.
            return -1;
    }
}

}  // namespace zv
