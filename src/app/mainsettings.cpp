#include "app/mainsettings.h"

#include "frame/contexte.h"

#include <variant>

namespace {

using TSettingField = std::variant<bool TMainSettings::*, int TMainSettings::*, QString TMainSettings::*>;

struct TSettingKey
{
    const char *Key;
    TSettingField Field;
};

// The keys in the order the window writes them when it closes.
const TSettingKey SettingKeys[] = {
    {"TrayIcon", &TMainSettings::TrayIcon},
    {"Splitter", &TMainSettings::Splitter},
    {"SplitterNotes", &TMainSettings::SplitterNotes},
    {"JoursFeriesDefaut", &TMainSettings::JoursFeriesDefaut},
    {"JoursFerieFile", &TMainSettings::JoursFerieFile},
    {"Annual", &TMainSettings::Annual},
    {"ReportVisible", &TMainSettings::ReportVisible},
    {"SearchVisible", &TMainSettings::SearchVisible},
    {"C1", &TMainSettings::C1},
    {"C2", &TMainSettings::C2},
    {"CH", &TMainSettings::CH},
    {"CF1", &TMainSettings::CF1},
    {"CF2", &TMainSettings::CF2},
    {"ColorChange", &TMainSettings::ColorChange},
    {"StartOfWeek", &TMainSettings::StartOfWeek},
    {"Field1", &TMainSettings::Field1},
    {"Field2", &TMainSettings::Field2},
    {"Doc1", &TMainSettings::Doc1},
    {"Doc2", &TMainSettings::Doc2},
    {"ColPhone0", &TMainSettings::ColPhone0},
    {"ColPhone1", &TMainSettings::ColPhone1},
    {"ColPhone2", &TMainSettings::ColPhone2},
    {"FontName", &TMainSettings::FontName},
    {"FontSize", &TMainSettings::FontSize},
};

// TColor is the signed 32-bit integer the store keeps colours as.
static_assert(std::is_same_v<TColor, int>);

} // namespace

TMainSettings TMainSettings::Read(const TkvContexte &contexte, const TMainSettings &defaults)
{
    TMainSettings settings = defaults;
    for (const TSettingKey &setting : SettingKeys) {
        const QString key = QString::fromLatin1(setting.Key);
        std::visit(
            [&](auto field) {
                auto &value = settings.*field;
                using TValue = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<TValue, bool>)
                    value = contexte.ReadInitialBool(key, value);
                else if constexpr (std::is_same_v<TValue, int>)
                    value = contexte.ReadInitialInteger(key, value);
                else
                    value = contexte.ReadInitialString(key, value);
            },
            setting.Field);
    }
    return settings;
}

void TMainSettings::Write(TkvContexte &contexte) const
{
    for (const TSettingKey &setting : SettingKeys) {
        const QString key = QString::fromLatin1(setting.Key);
        std::visit(
            [&](auto field) {
                const auto &value = this->*field;
                using TValue = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<TValue, bool>)
                    contexte.WriteInitialBool(key, value);
                else if constexpr (std::is_same_v<TValue, int>)
                    contexte.WriteInitialInteger(key, value);
                else
                    contexte.WriteInitialString(key, value);
            },
            setting.Field);
    }
}
