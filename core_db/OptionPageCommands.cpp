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

namespace zv {

namespace {

template <class Page, class Option>
int RunBound(Option& option, QWidget* parent) {
    Page page(parent);
    page.SetOption(&option);
    return page.DoModal();
}

}  // namespace

bool IsOptionPageCommand(int commandId) {
    switch (commandId) {
        case kCmdOptionMisc:
        case kCmdOptionFeld:
        case kCmdOptionBildNr:
        case kCmdOptionDigital:
        case kCmdOptionExif:
        case kCmdOptionThumb:
        case kCmdOptionPath:
        case kCmdOptionDatabase:
            return true;
        default:
            return false;
    }
}

void ReleaseOldDatabase(const QString& previous, const CAppData& appData) {
    if (appData.GetDatabasePath() != previous) CConnectionRegistry::Close(previous);
}

int RunOptionPage(int commandId, CAppData& appData, QWidget* parent) {
    switch (commandId) {
        case kCmdOptionMisc:
            return RunBound<CDiaOptionMisc>(appData.GetOptionMisc(), parent);
        case kCmdOptionBildNr:
            return RunBound<CDiaOptionBildNr>(appData.GetOptionBildNr(), parent);
        case kCmdOptionDigital:
            return RunBound<CDiaOptionDigital>(appData.GetOptionDigital(), parent);
        case kCmdOptionExif:
            return RunBound<CDiaOptionExif>(appData.GetOptionExif(), parent);
        case kCmdOptionThumb:
            return RunBound<CDiaOptionThumb>(appData.GetOptionThumb(), parent);
        case kCmdOptionFeld: {
            CDiaOptionFeld page(parent);
            return page.DoModal();
        }
        case kCmdOptionPath: {
            CDiaOptionPath page(parent);
            return page.DoModal();
        }
        case kCmdOptionDatabase: {
            CDiaOptionDatabase page(parent);
            page.SetAppData(&appData);
            return page.DoModal();
        }
        default:
            return -1;
    }
}

}  // namespace zv
