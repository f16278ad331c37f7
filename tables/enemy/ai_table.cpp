#include "project/project_tables.h"

#include "catalogue/name_table.h"
#include "tables/enemy/ai_script_index.h"
#include "tables/enemy/enemy_record.h"
#include "project/record_table.h"

#include <QRegularExpression>
#include <algorithm>

namespace vantor {

namespace {

QString hex(qint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

QByteArray areaOf(const ImageBytes& image)
{
    return image.mid(aiScriptAreaStart, image.size() - aiScriptAreaStart);
}

// The enemies whose script it is, as the AI viewer maps them.
QString scriptUsers(int k)
{
    QStringList users;
    for (int enemy = std::max(0, k - 2); enemy <= std::min(enemyCount - 1, k); ++enemy) {
        if (aiScriptForEnemy(enemy) == k)
            users << NameTables::instance().monsterNames()[enemy];
    }
    return users.join(QStringLiteral(" / "));
}

QJsonValue scriptJson(const AiScriptRecord& script)
{
    return QString::fromLatin1(script.script.toHex(' ').toUpper());
}

void writeScript(AiScriptRecord& script, const QJsonValue& value)
{
    if (!value.isString())
        throw FieldError(QStringLiteral("%1 is not a text of hexadecimal bytes").arg(describeJson(value)));
    QString digits = value.toString();
    digits.remove(QLatin1Char(' '));
    static const QRegularExpression hexDigits(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
    if (!hexDigits.match(digits).hasMatch())
        throw FieldError(QStringLiteral("%1 is not a text of hexadecimal bytes (\"12 34 FF\")").arg(describeJson(value)));
    script.script = QByteArray::fromHex(digits.toLatin1());
}

// The AI viewer only reads the scripts, and the game finds them by their 0xFF terminators
// alone: a script that grew would move every script after it. So scripts go back only when,
// laid end to end from the area's start, they take exactly the bytes the image's scripts take
// now and a scan of the new bytes finds exactly these scripts; anything else is refused.
std::map<int, WriteBatch> encodeScripts(const std::vector<AiScriptRecord>& scripts, const std::vector<bool>& changed,
                                        const ImageBytes& image)
{
    std::map<int, WriteBatch> batches;
    if (std::find(changed.begin(), changed.end(), true) == changed.end())
        return batches;
    QByteArray area = areaOf(image);
    const AiScriptIndex before = scanAiScripts(area);
    const qint64 end = before.entry(int(scripts.size()) + 1);
    QByteArray laid;
    for (const AiScriptRecord& script : scripts)
        laid += script.script;
    if (aiScriptAreaStart + laid.size() != end) {
        throw EditorError(QStringLiteral("the scripts take %1 bytes; they are written back only when they take exactly "
                                         "the %2 bytes the image's scripts take (%3..%4)")
                              .arg(laid.size()).arg(end - aiScriptAreaStart).arg(hex(aiScriptAreaStart), hex(end - 1)));
    }
    area.replace(0, laid.size(), laid);
    const AiScriptIndex after = scanAiScripts(area);
    qint64 start = aiScriptAreaStart;
    for (int k = 1; k <= int(scripts.size()); ++k) {
        const qint64 next = start + scripts[k - 1].script.size();
        if (after.entry(k + 1) != next) {
            throw EditorError(QStringLiteral("record %1: a scan of the new bytes would end script %1 at %2, not at %3: a "
                                             "script ends at the second 0xFF after its first byte, or after two bytes "
                                             "when its second byte is 0xFF")
                                  .arg(k).arg(hex(after.entry(k + 1) - 1), hex(next - 1)));
        }
        // Every script, changed or not: one that only moved is written at its new place.
        encode(AiScriptRecord{scripts[k - 1].script, start}, k, batches[k]);
        start = next;
    }
    return batches;
}

} // namespace

std::unique_ptr<ProjectTable> aiTable()
{
    RecordTableDefinition<AiScriptRecord> definition;
    definition.name = QStringLiteral("ai");
    definition.caption = QStringLiteral("AI Scripts");
    definition.firstIndex = 1;
    definition.recordName = scriptUsers;
    definition.fields = {structuredField<AiScriptRecord>("script", scriptJson, writeScript)};
    definition.decode = AiScriptRecord::decodeAll;
    definition.encode = encodeScripts;
    return std::make_unique<RecordTable<AiScriptRecord>>(std::move(definition));
}

} // namespace vantor
