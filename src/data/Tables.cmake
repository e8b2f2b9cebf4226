# Sources of the database's record tables (actors ... chipsets), relative to src/data.
set(ZAN_DATA_TABLE_SOURCES
  TLcfPlayer.cpp
  TLcfSkill.cpp
  TLcfItem.cpp
  TLcfMonster.cpp
  TLcfBattleEventPage.cpp
  TLcfMonGroup.cpp
  TLcfGround.cpp
  TLcfAttrib.cpp
  TLcfStatus.cpp
  TLcfAnimation.cpp
  TLcfChipSet.cpp
)
