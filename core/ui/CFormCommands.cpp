/*
 * Keeps a form's commands in a table that is searched by id, both to run a command and to report
 * its state. Entries with an action run here; those without one only answer the enabled query, and
 * OnCommand returns false so that the main frame runs them. The constructor enters the help
 * command, which asks for the same topic as the F1 key.
 */
#include "CFormCommands.h"

#include <QKeyEvent>

#include "CMainFrameHub.h"
#include "CommandIds.h"
#include "HelpTopic.h"
#include "UserMessages.h"

namespace zv {

namespace {

bool AlwaysEnabled(int) {
    return true;
}

}  // namespace

CFormCommands::CFormCommands(int helpTopic) : m_helpTopic(helpTopic) {
    Add({Cmd::Help}, [helpTopic] { SendHelpTopic(helpTopic); });
}

void CFormCommands::Add(std::initializer_list<int> ids, const std::function<void()>& action) {
    for (int id : ids) m_entries.push_back({id, action, AlwaysEnabled});
}

void CFormCommands::AddEnabledOnly(std::initializer_list<int> ids, const std::function<bool(int)>& enabled) {
    for (int id : ids) m_entries.push_back({id, {}, enabled});
}

void CFormCommands::AddPictureNavigation() {
    constexpr std::pair<int, int> navigation[] = {
        {Cmd::NavNext, UM_NAV_NEXT},         {Cmd::NavForwardTen, UM_NAV_NEXT10},
        {Cmd::NavPrevious, UM_NAV_PREVIOUS}, {Cmd::NavBackTen, UM_NAV_PREVIOUS10},
        {Cmd::NavFirst, UM_NAV_FIRST},       {Cmd::NavLast, UM_NAV_LAST},
        {Cmd::NavToNumber, UM_NAV_BY_NUMBER}};
    for (const auto& [command, message] : navigation) {
        // The lambda needs a plain variable, since capturing a structured binding is not allowed
        // before C++20.
        const int number = message;
        Add({command}, [number] {
            // The hub is looked up when the command runs, not when it is added; without one
            // nothing is posted.
            if (CMainFrameHub* hub = CMainFrameHub::Current())
                hub->PostUserMessage({number, kNavTargetPictureWindow, 0});
        });
    }
}

// The first entry with the id wins, so a later Add with the same id has no effect.
const CFormCommands::Entry* CFormCommands::Find(int id) const {
    for (const Entry& entry : m_entries) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

bool CFormCommands::OnCommand(int id) const {
    const Entry* entry = Find(id);
    if (!entry || !entry->action) return false;
    entry->action();
    return true;
}

bool CFormCommands::HandlesCommand(int id, bool* enabled) const {
    const Entry* entry = Find(id);
    if (!entry) return false;
    if (enabled) *enabled = entry->enabled(id);
    return true;
}

bool CFormCommands::OnHelpKey(const QKeyEvent* event) const {
    if (event->key() != Qt::Key_F1) return false;
    SendHelpTopic(m_helpTopic);
    return true;
}

}  // namespace zv
