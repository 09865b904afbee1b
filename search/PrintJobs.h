#pragma once
#include <QString>
#include <QtGlobal>
#include <vector>

class QPrinter;
class QWidget;

namespace zv {

class CAppData;

// What a picture list prints with: the template and the title and subtitle chosen in the print setup.
struct CPictureListPrint {
    QString templateName;
    QString title;
    QString subtitle;
};

// Prints the pictures (record numbers in list order) by the template, with the page, date and time tokens
// "$N", "$D" and "$Z"; the print service asks for printer and pages. When the template's columns reach
// past the printer's page the user is asked first. False when nothing was printed.
bool PrintPictures(QWidget* parent, CAppData& appData, QPrinter& printer, const CPictureListPrint& print,
                   std::vector<qint32> pictures);

// The print command of a picture list: the print setup first (nothing prints when it is cancelled or no
// template exists), then PrintPictures.
bool RunPicturePrintCommand(QWidget* parent, CAppData& appData, std::vector<qint32> pictures);

// Prints every keyword with its aliases.
bool PrintKeywordList(QWidget* parent, CAppData& appData, QPrinter& printer);

}  // namespace zv
