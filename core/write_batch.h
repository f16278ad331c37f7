#pragma once

#include <QtGlobal>
#include <vector>

namespace vantor {

// The bytes one save will write, in the order they are written. A save fills a batch
// completely (every field converted) before RomFile::apply touches the file, so a bad
// field can never leave a record half written.
class WriteBatch {
public:
    struct Write {
        qint64 romOffset;
        quint8 value;
        bool operator==(const Write&) const = default;
    };

    void writeByte(qint64 romOffset, quint8 value);
    void writeWord(qint64 romOffset, quint16 value);   // low byte first
    void writeInt24(qint64 romOffset, quint32 value);  // low, middle, high
    void append(const WriteBatch& other);

    const std::vector<Write>& writes() const { return writes_; }
    bool isEmpty() const { return writes_.empty(); }

private:
    std::vector<Write> writes_;
};

} // namespace vantor
