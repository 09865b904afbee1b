/*
 * Keeps one scratch folder for the whole process and turns raw input into Qt values or files
 * inside it. Initialize has to run first, because WorkFolder and WriteInput use the path it
 * stores, while Bytes needs no setup.
 */
#include "FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace zv::fuzz {
namespace {

QString& Folder() {
    static QString folder;
    return folder;
}

}  // namespace

void Initialize(int* argc, char*** argv) {
    static QTemporaryDir dir;
    Folder() = dir.path();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString path = Folder() + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(path);
        setenv(name, QFile::encodeName(path).constData(), 1);
    }
    // Set before the application is built, because Qt picks its platform plugin during
    // construction.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static std::unique_ptr<QApplication> app = std::make_unique<QApplication>(*argc, *argv);
}

const QString& WorkFolder() {
    return Folder();
}

QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString WriteInput(const QString& name, const std::uint8_t* data, std::size_t size) {
    const QString path = Folder() + QLatin1Char('/') + name;
    QFile file(path);
    // Truncate drops the tail of a longer earlier input of the same name. The path is returned
    // even if opening fails.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(Bytes(data, size));
    return path;
}

}  // namespace zv::fuzz
