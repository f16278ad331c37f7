#pragma once

#include <QStringList>

namespace vantor {

class AiScriptIndex;
class ImageBytes;
struct RomSession;

// The "ai" report: for every enemy its name line, then its script's bytes without the
// first one (below a cut script, the note saying where it was cut). Uses the given index,
// as the viewer keeps the one it built when it opened.
QStringList enemyAiReport(const ImageBytes& image, const AiScriptIndex& index);
// With an index built afresh from the image.
QStringList enemyAiReport(const ImageBytes& image);
// Both read the image once.
QStringList enemyAiReport(const RomSession& session, const AiScriptIndex& index);
QStringList enemyAiReport(const RomSession& session);

} // namespace vantor
