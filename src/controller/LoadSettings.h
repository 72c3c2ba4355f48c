#pragma once

// The settings part of start-up: opens the main settings file and hands each
// feature its switch, the file and its section, in this order: media keys
// ("EnableMediaCentreMultiMediaKeys", section "MediaCentreMultiMediaKeys"),
// paste ("EnablePaste", "Paste"), popup ("EnablePopup", "Popup"), logging
// ("EnableLogging", "Logging"), then skins ("Skins") and FTP ("Ftp"). Each
// switch is read just before its module is loaded, so a fatal failure of an
// earlier module leaves the later switches unread and their modules unloaded.
namespace tb {

void LoadSettings();

}  // namespace tb
