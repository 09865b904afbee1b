#pragma once
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace zv::fuzz {

// Sets up what every target needs once: an offscreen application and private HOME / XDG folders.
void Initialize(int* argc, char*** argv);
// A private folder of this process (created by Initialize).
const QString& WorkFolder();
// Writes bytes to a file in the work folder and returns its path.
QString WriteInput(const QString& name, const std::uint8_t* data, std::size_t size);
QByteArray Bytes(const std::uint8_t* data, std::size_t size);

}  // namespace zv::fuzz
