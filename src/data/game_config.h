#pragma once
// The five packaged tables, each created and loaded on first access and kept
// for the life of the process. A table whose resource is missing stays empty
// (every lookup gives its failure value) and is not loaded again. Main thread
// only: the lazy creation takes no lock.

#include <string>

#include "data/csv.h"

class GameConfig {
 public:
  static GameConfig& Instance();

  static CSV& vardata();     // "variable.csv"
  static CSV& basedata();    // "GradeSet.csv"
  static CSV& helldata();    // "GradeSetHell.csv"
  static CSV& skindata();    // "skin.csv"
  static CSV& pumpindata();  // "pumpin.csv"

  // A variable by its row number: column 1 of that row of "variable.csv".
  static int Var(int row);

  // The level table has this many data rows and is used cyclically.
  static constexpr int kLevelRows = 300;
  // Level table row of a zero-based level: (level mod 300) + 1. A negative
  // level (a damaged profile) reads row 1 rather than the header.
  static int LevelRow(int currentLevel);

  // Drops every loaded table so the next access loads it afresh.
  static void ResetForTests();

  // Rows of the variable table, in their fixed order.
  static constexpr int SpiritMax = 1;
  static constexpr int RespiritTime = 2;
  static constexpr int RemoveADPrice = 3;
  static constexpr int ADForSpirit = 4;
  static constexpr int SpiritTradeRate1 = 5;
  static constexpr int SpiritTradeRate2 = 6;
  static constexpr int SpiritTradeRate3 = 7;
  static constexpr int ADForRevive = 8;
  static constexpr int ReviveTradeRate1 = 9;
  static constexpr int ReviveTradeRate2 = 10;
  static constexpr int ReviveTradeRate3 = 11;
  static constexpr int EnterUseSpirit = 12;
  static constexpr int FinishGiveSpirit = 13;
  static constexpr int ADForSpiritMax = 14;
  static constexpr int ADForReviveMax = 15;
  static constexpr int ReviveConfirm = 16;
  static constexpr int DaySpirit = 17;
  static constexpr int ReviveRate = 18;
  static constexpr int ProtectLevel = 19;
  static constexpr int FailBlessCount = 20;
  static constexpr int PumpinBoxCount = 21;
  static constexpr int ShowNoadsCount = 22;
  static constexpr int SkinTestCount = 23;
  static constexpr int GiftStartLevel = 24;
  static constexpr int GiftShowTime = 25;
  static constexpr int ADForReviveLev = 26;
  static constexpr int kVariableCount = 26;

 private:
  GameConfig() = default;
};
