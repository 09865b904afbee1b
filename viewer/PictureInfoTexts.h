#pragma once
#include <QString>

namespace zv {
class CDataBild;
}

namespace zv::viewer {

class CZvData;

// The texts the properties dialog shows of one picture, each as its field shows it.
struct CPictureInfoTexts {
    QString number;
    QString dateTime;  // date, one blank, time: "dd.mm.yyyy hh:mm:ss" with either part empty
    QString dateNote;
    QString place;
    QString title;
    QString description;
    QString size;      // "width x height"; empty when either is negative
    QString file;      // a LAN export's picture file; empty in any other export
    QString keywords;  // "NAME1 [ALIAS1; ALIAS2]; NAME2"
};

// "hh:mm:ss" of the seconds of the day; empty for a negative time.
QString TimeWithSecondsText(int seconds);

// The keywords of the run of links that begins at the picture's first link in the link list, each with
// the aliases linked to it in brackets ("NAME []" when none of them exists); keywords and aliases that the
// lists lack are left out.
QString KeywordAliasText(const CZvData& data, int pictureNr);

CPictureInfoTexts PictureInfoTextsOf(const CZvData& data, const CDataBild& picture);

}  // namespace zv::viewer
