#pragma once
// The ad result codes the menu controller applies (its CloseNOADBox): what a
// finished rewarded ad grants. 0 is also the result of an ad that earned
// nothing (closed early, failed, none available).

namespace ringfall::ads {

enum AdResultCode : int {
  kAdResultNone = 0,
  kAdResultStamina = 1,      // stamina from the variable table
  kAdResultReviveMoney = 2,  // revive money from the variable table
  kAdResultFreeRevive = 3,   // a free revive when the ball is dead
  kAdResultThreeReviveMoney = 4,
  kAdResultHellTicket = 5,
};

}  // namespace ringfall::ads
