/*
 * Builds the plain-text job dump. jobReport decodes every job from one image and joins one block
 * per job, each made by jobReportBlock from a decoded JobRecord. Each block takes ability and
 * command names from the ability name table and its equipment lines from equipmentBitNames.
 */
#include "tables/job/job_report.h"

#include "catalogue/name_table.h"

namespace vantor {

QStringList jobReportBlock(const QString& jobName, const JobRecord& record)
{
    const NameTable& abilities = NameTables::instance().abilityNames();
    const QString ruler(20, QLatin1Char('-'));
    QStringList lines{ruler,
                      QStringLiteral("Job: ") + jobName,
                      ruler,
                      QString(),
                      QStringLiteral("STATS"),
                      QString(),
                      QStringLiteral("Strength: %1").arg(record.strength),
                      QStringLiteral(" Agility: %1").arg(record.agility),
                      QStringLiteral(" Stamina: %1").arg(record.stamina),
                      QStringLiteral("   Magic: %1").arg(record.magic),
                      QString(),
                      QStringLiteral("ABILITIES"),
                      QString(),
                      QStringLiteral("# of Abilities: %1").arg(record.abilityCount)};
    // Empty slots show row 0, "Nothing", and are skipped like a learnt "Nothing".
    for (const AbilityEntry& entry : record.abilities) {
        const QString& name = abilities[entry.abilityNumber];
        // Skipping goes by name, so any ability whose row reads "Nothing" is left out, while the
        // count line above still shows the stored count.
        if (name != QLatin1String("Nothing"))
            lines << name + QStringLiteral(" - ") + QString::number(entry.abpCost) + QStringLiteral(" ABP");
    }
    lines << QString() << QStringLiteral("COMMANDS") << QString();
    // All four commands are listed, including any that name "Nothing".
    for (quint8 command : record.commands)
        lines << abilities[command];
    lines << QString() << QStringLiteral("EQUIPMENT RESTRICTIONS") << QString();
    const auto& bitNames = equipmentBitNames();
    // Set bits print from bit 0 upward, so byte 0's names come first.
    for (int bit = 0; bit < 32; ++bit) {
        if (record.equipmentFlags & (quint32(1) << bit))
            lines << bitNames[bit];
    }
    lines << QString();
    return lines;
}

QStringList jobReport(const ImageBytes& image)
{
    const NameTable& jobs = NameTables::instance().jobNames();
    // decodeAll throws on the first damaged job, so the report holds all 22 blocks or none; job k
    // takes name k from the job table.
    const std::vector<JobRecord> records = JobRecord::decodeAll(image);
    QStringList lines;
    for (int job = 0; job < int(records.size()); ++job)
        lines += jobReportBlock(jobs[job], records[size_t(job)]);
    return lines;
}

QStringList jobReport(const RomSession& session)
{
    return jobReport(ImageBytes::read(session));
}

} // namespace vantor
