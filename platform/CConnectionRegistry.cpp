/*
 * Keeps a map per thread from cleaned database path to shared connection, so no connection passes
 * between threads through it. ForPath tries the path as given, then its key, and opens a
 * connection only when both miss. Existing makes the same two lookups without opening.
 */
#include "CConnectionRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <map>

namespace zv {
namespace {

using ConnectionMap = std::map<QString, std::shared_ptr<CSqliteDatabase>>;

ConnectionMap& ThreadConnections() {
    thread_local ConnectionMap connections;
    return connections;
}

// "/data/./a.db" and "/data/x/../a.db" both give "/data/a.db". Links are not resolved, so a link
// and its target count as two databases.
QString KeyFor(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

std::shared_ptr<CSqliteDatabase> CConnectionRegistry::ForPath(const QString& path) {
    auto& connections = ThreadConnections();
    // Keys are clean absolute paths: a path that is one finds its connection without being resolved
    // (resolving costs more than the statements many callers run).
    if (const auto direct = connections.find(path); direct != connections.end()) return direct->second;
    const QString key = KeyFor(path);
    auto it = connections.find(key);
    if (it != connections.end()) {
        return it->second;
    }
    // A constructor that throws leaves the map unchanged, so the next call tries again.
    auto db = std::make_shared<CSqliteDatabase>(path);
    connections.emplace(key, db);
    return db;
}

std::shared_ptr<CSqliteDatabase> CConnectionRegistry::Existing(const QString& path) {
    const auto& connections = ThreadConnections();
    if (const auto direct = connections.find(path); direct != connections.end()) return direct->second;
    const auto it = connections.find(KeyFor(path));
    return it != connections.end() ? it->second : nullptr;
}

// Drops the map's share only: a caller still holding the pointer keeps the connection open.
void CConnectionRegistry::Close(const QString& path) {
    ThreadConnections().erase(KeyFor(path));
}

void CConnectionRegistry::CloseAll() {
    ThreadConnections().clear();
}

}  // namespace zv
