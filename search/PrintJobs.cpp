/*
 * Sets up the print engine for a picture list or the keyword list and hands it to RunPrintJob. In
 * each case a data source is made for the current archive, the engine is reset and builds its
 * layout from that source, and the print dialog comes last. For pictures, RunPicturePrintCommand
 * first gets the template and titles from the setup dialog, and PrintPictures adds tokens and a
 * width check.
 */
#include "PrintJobs.h"

#include <QPrinter>

#include "CAppData.h"
#include "CDiaPrintSetup.h"
#include "CGdPictureImaging.h"
#include "CLstBase.h"
#include "CLstData.h"
#include "CLstStichwortData.h"
#include "CServices.h"
#include "CStringTable.h"
#include "PrintDriver.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

bool PrintPictures(QWidget* parent, CAppData& appData, QPrinter& printer, const CPictureListPrint& print,
                   std::vector<qint32> pictures) {
    CLstData source(appData.GetDatabasePath());
    source.SetTemplateName(print.templateName);
    source.SetThumbnailFolder(appData.GetOptionThumb().GetFolder());
    source.SetPictureList(std::move(pictures));
    // The engine is constructed on the imaging object, which is therefore declared first and
    // destroyed after it.
    CGdPictureImaging imaging;
    CLstBase engine(imaging);
    engine.Reset();
    engine.BuildLayout(source);
    engine.SetPageToken(LoadString(Str::PrintTokenPage));
    engine.SetDateToken(LoadString(Str::PrintTokenDate));
    engine.SetTimeToken(LoadString(Str::PrintTokenTime));
    engine.SetTitle(print.title);
    engine.SetSubtitle(print.subtitle);
    // Columns past the page would be cut off without a word: the user decides before the job starts.
    const int overhang = engine.ColumnOverhangMm(printer.widthMM());
    // Anything but Yes stops the job here, before the print dialog opens; an overhang of 0 asks
    // nothing.
    if (overhang > 0 &&
        ZvMessageBox(parent, LoadString(Str::AskPrintColumnsPastPage).arg(print.templateName).arg(overhang),
                     LoadString(Str::CaptionQuestion), MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) != IDYES)
        return false;
    return RunPrintJob(parent, printer, engine);
}

bool RunPicturePrintCommand(QWidget* parent, CAppData& appData, std::vector<qint32> pictures) {
    QPrinter* printer = appData.GetPrinter();
    if (!printer) return false;
    CDiaPrintSetup setup(appData, parent);
    // An OK without a template name ends the command just like a cancel.
    if (setup.DoModal() != IDOK || setup.GetTemplateName().isEmpty()) return false;
    return PrintPictures(parent, appData, *printer,
                         {setup.GetTemplateName(), setup.GetTitle(), setup.GetSubtitle()},
                         std::move(pictures));
}

// No tokens, titles or width question here: the job goes from the layout straight to the print
// dialog.
bool PrintKeywordList(QWidget* parent, CAppData& appData, QPrinter& printer) {
    CLstStichwortData source(appData.GetDatabasePath(), appData.GetConnectionString());
    CGdPictureImaging imaging;
    CLstBase engine(imaging);
    engine.Reset();
    engine.BuildLayout(source);
    return RunPrintJob(parent, printer, engine);
}

}  // namespace zv
