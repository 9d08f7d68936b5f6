#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/character/INamedCharacter.h"

namespace game {

class AISystem;
class DatabaseManager;
class ItemCollection;

// A bot's identity: its roster name and the skin it wears. The skin follows
// the player's account level and sets the bot's health and death bonus.
class AICharacter : public engine::Component, public TopDownShooter::INamedCharacter {
public:
    // Id of the item type whose collections count as bot skins (authored).
    std::string m_skinType = "skin";
    // Shows one part of a skin on the body; the inventory's skin manager is
    // bound here by the bot's template (ActivateSkin(id, true)).
    std::function<void(const std::string& itemId, bool active)> skinActivator;

    // The roster name, drawn on first use. Without a roster in the scene the
    // bot is "Bot #<instance id>" so that it never shares the player's id.
    const std::string& Name();
    // The bot's PlayerController reports this name as the character's id.
    std::string CharacterName() override { return Name(); }
    ItemCollection* CurrentSkin() const { return m_CurrentSkin; }

    // Wears the skin: health and death bonus from it, then its parts shown in order.
    void EquipSkin(ItemCollection* skin);
    // Skins a bot may wear at an account level, in database order: those of
    // the skin type up to that level other than the player's own; when none
    // qualifies, the player's own is allowed too; when still none, those of
    // the lowest level of the type.
    static std::vector<ItemCollection*> SkinCandidates(const std::vector<ItemCollection*>& skins, int level,
                                                       const std::string& playerSkinId);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    AISystem* aiSystem();
    void ChooseSkin();

    ItemCollection* m_CurrentSkin = nullptr;
    std::string m_name;
    engine::Ref<AISystem> m_aiSystem;
    engine::Ref<DatabaseManager> m_databaseManager;
};

}  // namespace game
