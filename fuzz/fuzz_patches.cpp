// IPS and BPS: applying any bytes as a patch is refused or works, never crashes; a patch made
// from two images turns the first into the second.
#include "core/editor_error.h"
#include "fuzz_input.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"

using namespace vantor;
using namespace vantor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int mode = input.byte() % 3;
    const QByteArray source = input.bytes(1 + input.byte() * 4);
    if (mode < 2) {
        const QByteArray patch = input.rest();
        try {
            mode == 0 ? applyIps(patch, source) : applyBps(patch, source);
        } catch (const EditorError&) {
        }
        return 0;
    }
    // A modified image: the source with some bytes changed, cut or grown.
    QByteArray target = source;
    const int edits = input.byte();
    for (int i = 0; i < edits && !target.isEmpty(); ++i)
        target[input.number(2) % target.size()] = char(input.byte());
    target.resize(qMax<qsizetype>(0, target.size() + int(input.byte() % 9) - 4), '\x5A');
    require(applyIps(createIps(source, target), source) == target, "an IPS patch gives its target");
    require(applyBps(createBps(source, target), source) == target, "a BPS patch gives its target");
    return 0;
}
