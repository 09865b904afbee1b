/*
 * Turns a content node's path into keyword numbers and marks the pictures linked to all of them,
 * replacing the marks of any earlier search.
 */
#include "COpSearchContent.h"

#include "CZvData.h"
#include "ContentTree.h"
#include "ILoadProgress.h"

namespace zv::viewer {

int COpSearchContent::Execute(ILoadProgress* progress) {
    if (!m_data) return 0;
    CDataBildLst& pictures = m_data->GetPictures();
    QString text = m_text;
    // "12#5#7#" becomes "12#5#7". Empty text stays empty, since chop does nothing on it, and takes
    // the branch that marks everything.
    text.chop(1);  // the trailing "#"
    if (text.isEmpty()) {
        pictures.MarkAll();
        return 0;
    }
    if (progress) {
        progress->SetRange(pictures.GetCount());
        progress->SetPos(0);
    }
    // Every number of the path counts, however deep the node lies.
    const std::vector<int> keywords = KeywordNumbers(text);
    // Needed because the loop only sets marks and does not clear them. A picture without links
    // stays unmarked.
    pictures.UnmarkAll();
    for (T_ONode* node = pictures.GetHead(); node; node = node->GetNext()) {
        auto* picture = static_cast<CDataBild*>(node);
        if (const CDataLnkBildStichwort* first = picture->GetFirstLink()) {
            bool all = true;
            for (const int keyword : keywords) {
                if (CDataLnkBildStichwortLst::HasLink(picture->GetNr(), keyword, first) != 1) {
                    all = false;
                    break;
                }
            }
            if (all) picture->SetMark(1);
        }
        if (progress) progress->Step();
    }
    return 0;
}

}  // namespace zv::viewer
