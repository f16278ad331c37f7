#pragma once

#include "core/write_batch.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace vantor::fuzz {

// The fuzzer's bytes read front to back. Past the end every read gives zeros, so a target
// never has to check lengths and short inputs still reach every decoder.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    quint8 byte();
    quint32 number(int bytes);  // little-endian, 1..4 bytes
    // Exactly `count` bytes, zero-filled past the end of the input.
    QByteArray bytes(qsizetype count);
    // A short piece of Latin-1 text (up to 15 characters): numbers as users type them.
    QString text();
    QByteArray rest();

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// A broken promise of the code under test: prints what broke and aborts, which libFuzzer
// reports as a crash and saves the input.
void require(bool holds, const char* what);

// `record` (the bytes at ROM offset `base`) with the batch written over it. Requires every
// write to land inside the record: a save never touches another record's bytes.
QByteArray appliedTo(const QByteArray& record, qint64 base, const WriteBatch& batch);

} // namespace vantor::fuzz
