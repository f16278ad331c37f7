#include "project/project_tables.h"

#include "catalogue/name_table.h"
#include "tables/party/party_record.h"
#include "project/record_table.h"

#include <algorithm>

namespace vantor {

// The hands are not in the layout: each is one item, written to the shield byte from 128 up and
// to the weapon byte below, the other byte of that hand cleared (encode). A record the file does
// not change is not written at all, so an image whose hand bytes break the rule keeps them.
std::unique_ptr<ProjectTable> partyTable()
{
    using R = PartyRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("party");
    definition.recordName = partyMemberName;
    definition.fields = layoutFields(partyLayout());
    const auto afterRelic = std::find_if(definition.fields.begin(), definition.fields.end(),
                                         [](const Field<R>& field) { return field.key == QLatin1String("relic"); }) + 1;
    definition.fields.insert(afterRelic, {
        numberField("rightHand", &R::rightHand, 255).naming(&NameTables::itemNames),
        numberField("leftHand", &R::leftHand, 255).naming(&NameTables::itemNames),
    });
    definition.decode = R::decodeAll;
    definition.encode = encodeEach<R>([](const R& member, int m, WriteBatch& batch) { encode(member, m, batch); });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
