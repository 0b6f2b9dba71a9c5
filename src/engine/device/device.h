#pragma once
// What the game may ask of the device it runs on: screen, language, model,
// identity, app version, network reachability. On desktop the values come
// from the environment and the command line; tests set them directly.

#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Device {
 public:
  static int screenWidth();
  static int screenHeight();
  static void SetScreenSize(int width, int height);

  // The system language as an English name: "English", "German", "Italian",
  // "Spanish", "Portuguese", "Japanese", "Chinese", "ChineseSimplified",
  // "ChineseTraditional", "French", "Russian", "Korean", ... ("Unknown").
  static std::string systemLanguage();
  static void SetSystemLanguage(const std::string& name);
  // Maps a language code ("de", "zh-CN", "pt_BR.UTF-8") to the name above.
  static std::string LanguageNameFromCode(const std::string& code);

  static std::string deviceModel();
  static std::string deviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(const std::string& id);
  static std::string appVersion();
  static std::string packageId();
  static std::string operatingSystem();

  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);
};

}  // namespace engine
