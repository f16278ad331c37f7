// Differences and merges of any image pair: every differing byte is accounted for exactly once,
// and a merge where a side changed nothing gives the other side.
#include "compare/field_merge.h"
#include "compare/image_diff.h"
#include "tables/demo_image.h"
#include "core/editor_error.h"
#include "fuzz_input.h"

#include <algorithm>
#include <set>

using namespace vantor;
using namespace vantor::fuzz;

namespace {

// Changes driven by the input: most land where the tables are, so fields and records change.
QByteArray edited(const QByteArray& image, FuzzInput& input)
{
    QByteArray result = image;
    const int edits = input.byte();
    for (int i = 0; i < edits && !result.isEmpty(); ++i) {
        const qint64 near = input.byte() % 4 ? 0x100000 + qint64(input.number(3) % 0x50000) : qint64(input.number(3));
        result[near % result.size()] = char(input.byte());
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QByteArray demo = buildDemoImage();
    FuzzInput input(data, size);
    // The whole image, or one cut short (tables that no longer fit are left out).
    const quint8 cut = input.byte();
    const QByteArray base = cut < 200 ? demo : demo.left(qint64(cut - 199) * 0x8000 + input.number(2));
    const QByteArray a = edited(base, input);
    QByteArray b = edited(a, input);
    if (input.byte() % 8 == 0) {
        const int grow = int(input.byte()) - 128;
        b.resize(std::max<qint64>(0, b.size() + grow), '\x5A');
    }

    const ImageDiff diff = diffImages(a, b);
    std::set<qint64> accounted;
    for (const DiffEntry& entry : diff.entries) {
        for (const qint64 offset : entry.offsets)
            require(accounted.insert(offset).second, "a differing byte is listed once");
    }
    qint64 differing = 0;
    for (qint64 i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            ++differing;
            require(accounted.count(i) == 1, "every differing byte is listed");
        }
    }
    require(qint64(accounted.size()) == differing, "only differing bytes are listed");
    require(diff.isEqual() == (a == b), "equal images have no differences");

    if (a.size() == b.size()) {
        require(mergeImages(a, a, a).merged == a, "merging an image with itself changes nothing");
        require(!mergeImages(a, b, a).hasConflicts(), "one side's changes never conflict");
        const QByteArray ours = mergeImages(a, b, a).merged, theirs = mergeImages(a, a, b).merged;
        // The checksum may be put right; every other byte is the changed side's.
        for (qint64 i = 0; i < a.size(); ++i) {
            if (i < 0xFFDC || i > 0xFFDF) {
                require(ours[i] == b[i], "a merge takes ours when theirs changed nothing");
                require(theirs[i] == b[i], "a merge takes theirs when ours changed nothing");
            }
        }
    }
    return 0;
}
