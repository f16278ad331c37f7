/*
 * Fills the image with seeded random bytes, then overwrites chosen fields with bounded draws so
 * only the bytes the windows read as counts, numbers, hands or scripts are constrained. All draws
 * come from one generator in a fixed order, so adding or reordering a draw changes every later
 * byte for the same seed.
 */
#include "support/random_image.h"

#include "tables/demo_image.h"

#include <QRandomGenerator>
#include <vector>

namespace vantor::test {

QByteArray randomImage(quint32 seed, qint64 aiEnd, int scripts)
{
    QRandomGenerator random(seed);
    QByteArray rom(demoImageSize, '\0');
    // fillRange writes 32-bit words, so rom.size() / 4 of them cover the image only while its size
    // is a multiple of 4.
    random.fillRange(reinterpret_cast<quint32*>(rom.data()), rom.size() / 4);
    const auto set = [&](qint64 offset, int value) { rom[offset] = char(quint8(value)); };
    const auto below = [&](int limit) { return int(random.bounded(limit)); };

    for (int m = 0; m < 4; ++m) {
        const qint64 base = 0x117000 + 80 * m;
        set(base + 0x01, below(22));
        for (int k = 0; k < 4; ++k)
            set(base + 0x16 + k, below(161));
        // A hand holds a weapon in its weapon byte or a shield in its shield byte.
        for (int hand = 0; hand < 2; ++hand) {
            const int item = below(256);
            set(base + 0x11 + hand, item >= 128 ? item : 0);
            set(base + 0x13 + hand, item >= 128 ? 0 : item);
        }
    }
    int entries = 0;
    for (int j = 0; j < 22; ++j) {
        const int count = below(8);
        set(0x1152EA + j, count);
        // The counts are summed so the loop below writes exactly one three-byte entry per counted
        // item, at most 22 × 7 = 154.
        entries += count;
        for (int k = 0; k < 4; ++k)
            set(0x115760 + 4 * j + k, below(161));
    }
    for (int n = 0; n < entries; ++n)
        set(0x115300 + 3 * n + 2, below(161));
    for (int g = 0; g < 256 * 4; ++g) {
        const int formation = below(512);
        set(0x106800 + 2 * g, formation & 0xFF);
        set(0x106800 + 2 * g + 1, formation >> 8);
    }

    // Each script: its first byte, at least one more, 0xFF, any more, 0xFF.
    const qint64 aiStart = 0x109F00;
    std::vector<int> lengths(scripts, 4);
    // Every script starts at 4 bytes, the least its shape allows, and the spare bytes go one at a
    // time to random scripts, so the lengths add up to aiEnd - aiStart exactly: the defaults give
    // 10808 bytes, 1472 fixed and 9336 dealt out.
    for (qint64 spare = aiEnd - aiStart - 4 * qint64(scripts); spare > 0; --spare)
        ++lengths[below(scripts)];
    qint64 offset = aiStart;
    for (int length : lengths) {
        // below(length - 3) plus 2 puts the first 0xFF in 2..length - 2, after the first byte and
        // at least one more and before the closing 0xFF; length 4 always gives 2.
        const int firstTerminator = 2 + below(length - 3);
        for (int i = 0; i < length; ++i)
            set(offset + i, i == firstTerminator || i == length - 1 ? 0xFF : below(0xFF));
        offset += length;
    }
    return rom;
}

} // namespace vantor::test
