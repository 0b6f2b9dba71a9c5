#pragma once
// Maps a record with public fields to JSON by field name, in one list:
// - nlohmann's NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT (to_json, and a
//   from_json where absent keys keep the defaults; it throws on a wrong type,
//   so it is for documents we wrote ourselves);
// - to_json for ordered_json, which writes the fields in declaration order;
// - ReadJsonFields for JsonReader, the path every outside document takes.
// Use it in the record's own namespace so lookups find the functions.

#include <nlohmann/json.hpp>

#include "config/json_reader.h"

#define RF_JSON_READ_FIELD(field) rf_reader.Field(rf_json, #field, rf_record.field);

#define RF_JSON_RECORD(Type, ...)                                                                       \
  NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)                                    \
  inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {           \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                            \
  }                                                                                                     \
  inline void ReadJsonFields(::OrvoGames::Config::JsonReader& rf_reader, const nlohmann::json& rf_json, \
                             Type& rf_record) {                                                         \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RF_JSON_READ_FIELD, __VA_ARGS__))                          \
  }
