// The AI script scan over any bytes: it reads nothing past the weapon table, its entries
// rise, every whole script ends in a terminator, and only the last one reached can be cut.
#include "tables/enemy/ai_script_index.h"
#include "fuzz_input.h"

using namespace vantor;
using namespace vantor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    // The first two bytes give the length; the rest is repeated to fill it, so small inputs
    // reach the scan limit too.
    const qsizetype length = input.number(2) % 0x8000;
    const QByteArray pattern = input.rest();
    QByteArray area;
    if (!pattern.isEmpty())
        area = pattern.repeated(length / pattern.size() + 1).left(length);
    const qint64 end = aiScriptAreaStart + qMin<qint64>(area.size(), aiScriptScanLimit - aiScriptAreaStart);

    const AiScriptIndex index = scanAiScripts(area);
    require(index.entry(1) == aiScriptAreaStart, "script 1 starts the area");
    int last = 1;
    while (last + 1 < AiScriptIndex::lastEntry && index.entry(last + 1) != 0)
        ++last;
    for (int k = last + 1; k <= AiScriptIndex::lastEntry; ++k)
        require(index.entry(k) == 0, "no entry after the first empty one");
    for (int k = 2; k <= last; ++k) {
        require(index.entry(k) > index.entry(k - 1), "entries rise");
        require(index.entry(k) <= end, "no script runs past the limit or the image");
        require(index.entry(k - 1) < aiScriptAreaEnd, "no script starts past the area");
        if (!index.isCut(k - 1))
            require(quint8(area[index.entry(k) - 1 - aiScriptAreaStart]) == 0xFF, "a whole script ends in a terminator");
    }
    if (index.cutScript() != 0) {
        require(index.cutScript() == last - 1, "the cut script is the last one");
        require(index.entry(last) == end, "a cut script runs to the limit or the end of the image");
    }
    return 0;
}
