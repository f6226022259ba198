/*
 * Gives each game component class the name by which scenes refer to it. One function fills the
 * registry it is handed: the engine's types go in first, then the game's own, group by group, and
 * a repeated call stops before the game's part. Some types are registered with a second name, that
 * of a type already registered above them. The quoted names are data shared with the scenes, so a
 * class may be renamed freely in the code while its string has to stay.
 */
#include "game/RegisterGameTypes.h"

#include "business/Affordable.h"
#include "business/BuyAmount.h"
#include "business/IncomeTotal.h"
#include "business/Boost.h"
#include "business/Businesses.h"
#include "business/CheckNumber.h"
#include "business/Clock.h"
#include "business/CostLabel.h"
#include "business/TimeToAfford.h"
#include "business/CountUp.h"
#include "business/Harvest.h"
#include "business/N1.h"
#include "business/Pay.h"
#include "business/Resources.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/data/Registry.h"
#include "localisation/GameMultiLang.h"
#include "localisation/LangDropDown.h"
#include "localisation/TextTranslator.h"
#include "minigames/puzzle/SquareManager.h"
#include "minigames/puzzle/TileSlide.h"
#include "minigames/ride/DownhillGem.h"
#include "minigames/ride/RideCamera.h"
#include "minigames/ride/RideFinish.h"
#include "minigames/ride/StuntTrap.h"
#include "minigames/ride/TouchHoldAccelerate.h"
#include "progression/Achievement.h"
#include "progression/AchievementWatch.h"
#include "progression/AchievementsPanel.h"
#include "progression/ChestOffer.h"
#include "progression/ChestOpener.h"
#include "progression/Chests.h"
#include "progression/DoneMark.h"
#include "progression/LastActivityScreen.h"
#include "progression/Level.h"
#include "progression/MenuDot.h"
#include "progression/MissionBoard.h"
#include "progression/Missions.h"
#include "progression/Modernization.h"
#include "progression/ModernizeConfirm.h"
#include "progression/People.h"
#include "progression/PlayStatistics.h"
#include "progression/PairsCleared.h"
#include "progression/RandomPeople.h"
#include "progression/RandomSample.h"
#include "progression/StaffBusiness.h"
#include "progression/StartOver.h"
#include "progression/StatisticsPanel.h"
#include "samples/FollowCamera.h"
#include "samples/FpsDisplay.h"
#include "samples/FreeCamMouseLook.h"
#include "samples/Spawner.h"
#include "screens/BackKey.h"
#include "screens/NoticeQueue.h"
#include "screens/BackupOffer.h"
#include "screens/ButtonClickSound.h"
#include "screens/CheckLevel.h"
#include "screens/Closable.h"
#include "screens/CursorParticle.h"
#include "screens/CursorTrail.h"
#include "screens/EnableDepthTexture.h"
#include "screens/FreshStart.h"
#include "screens/SaveTransferPanel.h"
#include "screens/LifeSpawner.h"
#include "screens/LifeStagger.h"
#include "screens/DisplayChoices.h"
#include "screens/PointerEnter.h"
#include "screens/PointerLongClick.h"
#include "screens/Rotate.h"
#include "screens/SetSortingOrder.h"
#include "screens/ShopCheck.h"
#include "screens/ShowHide.h"
#include "screens/Swipe.h"
#include "screens/TrailLine.h"
#include "screens/Tutorial.h"
#include "screens/TutorialHint.h"
#include "screens/UIMessage.h"
#include "screens/VolumeSlider.h"
#include "services/AdMob.h"
#include "services/AdOverlay.h"
#include "services/AdsFree.h"
#include "services/Analytics.h"
#include "services/FirebaseInit.h"
#include "services/ProductButton.h"
#include "services/PurchaseDialog.h"
#include "services/PurchaseSource.h"
#include "services/ReviewPrompt.h"
#include "services/Reviews.h"
#include "services/Transition.h"

// The name in quotes is the one the scenes use; a class whose scene name does not explain
// itself has a clearer name of its own (Register<ChestOpener>("Box")).
void RegisterGameTypes(engine::Registry& registry) {
  // Runs on every call, as it stands ahead of the check below.
  engine::RegisterEngineTypes(registry);
  // One name stands for the whole game set: if it is found, the rest is taken as registered and
  // skipped. A type added below therefore does not reach a registry that was filled before.
  if (registry.Find("N1")) return;

  // This is the name the check above looks for, so the two strings must change together; otherwise
  // a second call would register everything again.
  registry.Register<N1>("N1");
  // The second string is the name of a registered type, not of a C++ class. Each entry of this run
  // names the first one directly, not the one before it: N3 gives N1, not N2.
  registry.Register<N2>("N2", "N1");
  registry.Register<N3>("N3", "N1");
  registry.Register<N4>("N4", "N1");
  registry.Register<N5>("N5", "N1");
  registry.Register<N6>("N6", "N1");
  registry.Register<N7>("N7", "N1");
  registry.Register<N8>("N8", "N1");
  registry.Register<N9>("N9", "N1");
  registry.Register<N10>("N10", "N1");
  registry.Register<N11>("N11", "N1");
  registry.Register<N12>("N12", "N1");
  registry.Register<N13>("N13", "N1");
  registry.Register<N14>("N14", "N1");
  registry.Register<N15>("N15", "N1");
  registry.Register<N16>("N16", "N1");
  registry.Register<N17>("N17", "N1");
  registry.Register<N18>("N18", "N1");
  registry.Register<N19>("N19", "N1");
  registry.Register<N20>("N20", "N1");
  registry.Register<N21>("N21", "N1");
  // With a single argument the type is registered without reference to another. A new component
  // needs its header among the includes and a line like this one.
  registry.Register<Harvest>("Harvest");
  registry.Register<Pay>("Pay");
  registry.Register<Resources>("Resources");
  registry.Register<CheckNumber>("CheckNumber");
  registry.Register<Boost>("Boost");
  registry.Register<Clock>("Clock");
  registry.Register<Affordable>("Affordable");
  registry.Register<BuyAmount>("BuyAmount");
  registry.Register<IncomeTotal>("IncomeTotal");
  registry.Register<CostLabel>("CostLabel");
  registry.Register<TimeToAfford>("TimeToAfford");
  registry.Register<CountUp>("CountUp");

  // In this group the scene name equals the class name except for the two entries that are
  // registered as Create and Box.
  registry.Register<Level>("Level");
  registry.Register<ChestOffer>("ChestOffer");
  registry.Register<People>("People");
  registry.Register<ModernizeConfirm>("ModernizeConfirm");
  registry.Register<DoneMark>("DoneMark");
  registry.Register<MenuDot>("MenuDot");
  registry.Register<StaffBusiness>("StaffBusiness");
  registry.Register<Modernization>("Modernization");
  registry.Register<Missions>("Missions");
  // Scenes know this class only as Create, so a search of scene data for MissionBoard does not
  // find its uses.
  registry.Register<MissionBoard>("Create");
  registry.Register<ChestOpener>("Box");
  registry.Register<Chests>("Chests");
  registry.Register<LastActivityScreen>("LastActivityScreen");
  registry.Register<StartOver>("StartOver");
  registry.Register<PlayStatistics>("PlayStatistics");
  registry.Register<StatisticsPanel>("StatisticsPanel");
  registry.Register<Achievement>("Achievement");
  registry.Register<AchievementWatch>("AchievementWatch");
  registry.Register<AchievementsPanel>("AchievementsPanel");
  registry.Register<RandomSample>("RandomSample");
  registry.Register<PairsCleared>("PairsCleared");
  registry.Register<RandomPeople>("RandomPeople");

  registry.Register<SquareManager>("SquareManager");
  // The scene name is Moving; its neighbour above keeps its class name.
  registry.Register<TileSlide>("Moving");

  registry.Register<Swipe>("Swipe");
  registry.Register<Tutorial>("Tutorial");
  registry.Register<TutorialHint>("TutorialHint");
  registry.Register<CheckLevel>("CheckLevel");
  registry.Register<ShopCheck>("ShopCheck");
  registry.Register<ShowHide>("ShowHide");
  // The scene name is the shorter Pointer, while PointerLongClick on the next line keeps its full
  // name. The two differ only in their endings and are easily mixed up in scene data.
  registry.Register<PointerEnter>("Pointer");
  registry.Register<PointerLongClick>("PointerLongClick");
  // The prefix belongs to the scene name only; TrailLine and CursorParticle below have none.
  registry.Register<CursorTrail>("SC_CursorTrail");
  registry.Register<TrailLine>("TrailLine");
  registry.Register<CursorParticle>("CursorParticle");
  registry.Register<Rotate>("Rotate");
  registry.Register<SetSortingOrder>("SetSortingOrder");
  registry.Register<EnableDepthTexture>("EnableDepthTexture");
  // The lower-case start is part of the name and has to be kept as written.
  registry.Register<ButtonClickSound>("btnFX");
  // Scenes use the long name, and the class name VolumeSlider does not appear in it as one word.
  registry.Register<VolumeSlider>("SoundVolumeControllerComponent");
  registry.Register<Closable>("Closable");
  registry.Register<BackKey>("BackKey");
  registry.Register<NoticeQueue>("NoticeQueue");
  registry.Register<BackupOffer>("BackupOffer");
  registry.Register<FreshStart>("FreshStart");
  registry.Register<DisplayChoices>("DisplayChoices");
  registry.Register<SaveTransferPanel>("SaveTransferPanel");
  registry.Register<UIMessage>("UIMessage");

  registry.Register<GameMultiLang>("GameMultiLang");
  registry.Register<TextTranslator>("TextTranslator");
  // Names TextTranslator, registered on the line above. The string given there and the one
  // repeated here have to stay the same.
  registry.Register<RichTextTranslator>("RichTextTranslator", "TextTranslator");
  registry.Register<LangDropDown>("LangDropDown");
  // The same pairing as for the translators: the plain type comes first, then the rich one that
  // names it.
  registry.Register<RichLangDropDown>("RichLangDropDown", "LangDropDown");
  registry.Register<AdMob>("AdMob");
  registry.Register<AdsFree>("AdsFree");
  registry.Register<Analytics>("Analytics");
  registry.Register<FirebaseInit>("FirebaseInit");
  registry.Register<PurchaseSource>("PurchaseSource");
  registry.Register<ProductButton>("ProductButton");
  registry.Register<Transition>("Transition");
  registry.Register<Reviews>("Reviews");
  // The class is LifeSpawner but the scene name is just Life.
  registry.Register<LifeSpawner>("Life");
  // Spelled with Live, unlike both the class name and the entry above; correcting the spelling
  // here would part the class from the scenes that use it.
  registry.Register<LifeStagger>("LiveCreate");
  // The desktop providers' own looks.
  registry.Register<AdOverlay>("AdOverlay");
  // These three are registered on every platform, as no condition surrounds them, so a scene that
  // names one finds its type wherever it is loaded.
  registry.Register<PurchaseDialog>("PurchaseDialog");
  registry.Register<ReviewPrompt>("ReviewPrompt");

  registry.Register<TouchHoldAccelerate>("TouchHoldAccelerate");
  registry.Register<DownhillGem>("DownhillGem");
  registry.Register<StuntTrap>("StuntTrap");
  registry.Register<FollowCamera>("FollowCamera");
  // Refers to FollowCamera by its scene name, so that string must match the entry just above.
  registry.Register<RideCamera>("RideCamera", "FollowCamera");
  registry.Register<RideFinish>("RideFinish");
  registry.Register<FreeCamMouseLook>("FreeCamMouseLook");
  registry.Register<Spawner>("Spawner");
  // From TouchHoldAccelerate down to here each scene name is the class name, so renaming one of
  // these classes means keeping its old string.
  registry.Register<FpsDisplay>("FpsDisplay");
}
