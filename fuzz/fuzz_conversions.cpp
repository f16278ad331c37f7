// The text conversions every save goes through: any text is either refused with an error
// naming the field or gives a number in its range; writeWord stores that number.
#include "core/conversions.h"
#include "core/write_batch.h"
#include "fuzz_input.h"

#include <algorithm>
#include <cctype>

using namespace vantor;
using namespace vantor::fuzz;

namespace {

const QString field = QStringLiteral("Field");

// Runs one conversion. A returned value must lie in [low, high], and a ConversionError's message
// must start with the field name. Any other exception reaches the fuzzer.
template <typename Convert>
void converts(Convert convert, qint64 low, qint64 high, const char* what)
{
    try {
        const qint64 value = convert();
        require(value >= low && value <= high, what);
    } catch (const ConversionError& error) {
        require(error.message().startsWith(field), "a refusal names the field");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    // The modulus is 1 to 256, so fieldFromText gets an upper bound from 0 to 255.
    const int modulus = 1 + input.byte();
    const bool wide = input.byte() & 1;
    const QByteArray raw = input.rest();
    // Latin-1 as typed, or UTF-16 to reach other scripts' digits and spaces.
    const QString text = wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2)
                              : QString::fromLatin1(raw);

    converts([&] { return wholeNumberFromText(text, field); }, -9'000'000'000'000'000, 9'000'000'000'000'000,
             "a whole number stays within what a double holds exactly");
    converts([&] { return fieldFromText(text, modulus - 1, field); }, 0, modulus - 1, "a field stays in its range");
    converts([&] { return byteFromText(text, field); }, 0, 255, "a byte");
    converts([&] { return wordFromText(text, field); }, 0, 0xFFFF, "a word");
    converts([&] { return int24FromText(text, field); }, 0, 0xFFFFFF, "a 24-bit number");

    try {
        WriteBatch batch;
        writeWord(batch, 0x1000, text, field);
        const auto& writes = batch.writes();
        // The two writes must rebuild the word: low byte at 0x1000, high byte at 0x1001 shifted
        // left by 8.
        require(writes.size() == 2 && writes[0].romOffset == 0x1000 && writes[1].romOffset == 0x1001, "a word is two bytes, low first");
        require((writes[0].value | writes[1].value << 8) == wordFromText(text, field), "writeWord stores the number");
    } catch (const ConversionError&) {
    }

    const quint32 hex = hexToNumber(text);
    bool ok = false;
    // The result is checked only for 1 to 8 ASCII hex digits that toUInt accepts in base 16.
    // Longer or other text only has to return without crashing.
    const quint32 expected = text.size() <= 8 ? text.toUInt(&ok, 16) : 0;
    if (ok && !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()); }))
        require(hex == expected, "HexToNumber reads up to eight hexadecimal digits");
    return 0;
}
