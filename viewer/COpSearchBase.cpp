/*
 * Parses and resolves the search text once, then walks the picture list and stores each verdict in
 * the picture's mark. The marks are the result and, when searching within a result, also the
 * input, so they must survive between runs. User input stays queued while messages are pumped
 * during the walk.
 */
#include "COpSearchBase.h"

#include "CIntervalGate.h"
#include "COpCheckMessageQueue.h"
#include "CSearchItemTab.h"
#include "CZvData.h"
#include "ILoadProgress.h"

namespace zv::viewer {

int COpSearchBase::Execute(ILoadProgress* progress) {
    if (!m_data) return 0;
    const CViewerData& data = m_data->GetData();
    const COptions& options = m_data->GetOptions();
    CDataBildLst& pictures = m_data->GetPictures();
    const bool withinResult = options.GetUseResult() != 0;
    if (!withinResult) pictures.UnmarkAll();
    CSearchItemTab items;
    items.Parse(options.GetSearchText());
    items.Resolve(&data.keywords, &data.aliases, &data.keywordAliasLinks);
    if (progress) {
        progress->SetRange(pictures.GetCount());
        progress->SetPos(0);
    }
    // The windows repaint now (the progress window shows), then by elapsed time, not per picture: a
    // repaint costs more than many tests.
    COpCheckMessageQueue::PumpMessages(QEventLoop::ExcludeUserInputEvents);
    CIntervalGate pumpDue(kPumpIntervalMs);
    int walked = 0;
    for (T_ONode* node = pictures.GetHead(); node; node = node->GetNext()) {
        auto* picture = static_cast<CDataBild*>(node);
        // Within a result, unmarked pictures are skipped, so a run can only narrow it: marks 1, 0,
        // 1 with matches on the first two become 1, 0, 0.
        if (!withinResult || picture->GetMark() != 0)
            picture->SetMark(items.Match(*picture, options.GetRelation()) ? 1 : 0);
        ++walked;
        if (pumpDue.IsDue()) {
            if (progress) progress->SetPos(walked);
            COpCheckMessageQueue::PumpMessages(QEventLoop::ExcludeUserInputEvents);
        }
    }
    return 0;
}

}  // namespace zv::viewer
