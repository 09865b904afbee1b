/*
 * Gathers the texts of one picture for display, taking plain fields from its record and looking up
 * medium, keywords and aliases in the loaded lists. Keywords are reached through two link lists:
 * from picture to keyword, then from keyword to alias. Nothing in the data is changed.
 */
#include "PictureInfoTexts.h"

#include "CZvData.h"
#include "CellTexts.h"
#include "PictureFilePath.h"
#include "T_OTime.h"
#include "ViewerDataFormat.h"

namespace zv::viewer {

QString TimeWithSecondsText(int seconds) {
    if (seconds < 0) return {};
    T_OTime time;
    time.SetSecondsOfDay(seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(time.GetHour(), 2, 10, QLatin1Char('0'))
        .arg(time.GetMinute(), 2, 10, QLatin1Char('0'))
        .arg(time.GetSecond(), 2, 10, QLatin1Char('0'));
}

QString KeywordAliasText(const CZvData& data, int pictureNr) {
    const CViewerData& lists = data.GetData();
    QString text;
    // The separator depends on this flag and not on the link's position, so a skipped keyword
    // leaves no stray "; " at the front.
    bool first = true;
    // The walk stops at the first link of another picture, so links of this picture that stand
    // after such a gap are not found.
    for (const CDataLnkBildStichwort* link = lists.pictureKeywordLinks.FindFirstOfBild(pictureNr);
         link && link->GetBildNr() == pictureNr; link = link->Next()) {
        const CDataStichwort* keyword = lists.keywords.FindById(link->GetStichwortNr());
        if (!keyword) continue;
        if (!first) text += QStringLiteral("; ");
        first = false;
        text += keyword->GetName();
        const CDataLnkStichwortAlias* aliasLink =
            lists.keywordAliasLinks.FindFirstOfStichwort(keyword->GetNr());
        // A keyword without alias links shows its name alone; the brackets appear as soon as one
        // link exists, even if its alias does not.
        if (!aliasLink) continue;
        QStringList aliases;
        for (; aliasLink;
             aliasLink = CDataLnkStichwortAliasLst::FindNextOfStichwort(keyword->GetNr(), aliasLink))
            if (const CDataAlias* alias = lists.aliases.FindById(aliasLink->GetAliasNr()))
                aliases << alias->GetName();
        text += QStringLiteral(" [") + aliases.join(QStringLiteral("; ")) + QLatin1Char(']');
    }
    return text;
}

CPictureInfoTexts PictureInfoTextsOf(const CZvData& data, const CDataBild& picture) {
    CPictureInfoTexts texts;
    texts.number = picture.GetNummer();
    // The blank stays when a part is empty: a picture without a date, taken at 0 seconds, gives "
    // 00:00:00".
    texts.dateTime =
        DateCellText(picture.GetDate()) + QLatin1Char(' ') + TimeWithSecondsText(picture.GetTime());
    texts.dateNote = picture.GetDatum();
    texts.place = picture.GetPlace();
    texts.title = picture.GetTitle();
    texts.description = picture.GetDescription();
    texts.size = SizeCellText(picture.GetWidth(), picture.GetHeight());
    if (data.GetMode() == kModeLan) {
        const CDataMedium* medium = data.FindMedium(picture.GetMedium());
        // When the medium is not in the list, the stored file text is shown as it is, so the user
        // still sees a name.
        texts.file =
            medium ? PictureFilePath(medium->GetPath(), picture.GetPictureFile()) : picture.GetPictureFile();
    }
    texts.keywords = KeywordAliasText(data, picture.GetNr());
    return texts;
}

}  // namespace zv::viewer
