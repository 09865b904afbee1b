// The picture window's tools: column chooser, the list's pop-up menu and the tool tips.
#include <QMenu>

#include "CAppData.h"
#include "CDiaPictlistRowSelect.h"
#include "CFormBild.h"
#include "CPictureListView.h"
#include "PictureWindowTools.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

void CFormBild::SetupTools() {
    SetPictureToolTips(m_controls);
    m_listPictures->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_listPictures, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        FillCommandMenu(menu, PictureListMenuEntries(), *this);
        menu.exec(m_listPictures->viewport()->mapToGlobal(pos));
    });
}

void CFormBild::OpenColumnChooser() {
    m_rowModel.ReadColumnWidths(m_listPictures->ColumnWidths());
    CDiaPictlistRowSelect dialog(m_rowModel, m_appData.GetSettingsStore(), this);
    if (dialog.DoModal() != IDOK) return;
    Message(982, MB_ICONINFORMATION);
    // The list still shows the old columns: the window closes and shows the new ones when opened again.
    SendToMainFrame(UM_THUMBS_STOP_LOADING);
    PostToMainFrame(UM_PICTURE_WINDOW_CLOSED, 1, 0);
}

}  // namespace zv
