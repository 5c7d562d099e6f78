#pragma once

#include "Settings/AppConfig.h"

namespace vocapel {

// The settings page's editable copy of the user-editable part of AppConfig: texts where
// the user types, closed sets as their raw text, prompt slots and custom models already
// five. It has unsaved changes when it differs from a draft built from the saved
// configuration, so the normalisations of the constructor never count as changes.
struct SettingsDraft {
    explicit SettingsDraft(const AppConfig& config);

    SoundSettings sounds;
    QString hotkey;
    QString editHotkey;
    QString filePageHotkey;
    QString launcherHotkey;
    QString screenshotHotkey;
    QList<CustomPromptConfig> customPrompts;
    QString maxSeconds; // as typed
    QString inputDevice;
    QString recordStyle;
    bool muteWhileRecording = true;
    QString crashReportPolicy;
    QString appearance;
    QString theme;
    bool showMainWindowOnStart = true;
    bool copyToClipboard = true;
    QString barPosition;
    QString audioRetention;
    QString dictateStyle;
    QString model;
    QString editModel;
    QStringList customModels;
    QString fileModel;
    bool screenshotToClipboard = true;
    bool screenshotToDesktop = false;
    QString screenshotFormat;
    bool screenshotShowEditPopup = true;
    QString screenshotFilenameTemplate; // as held, not normalised

    bool hasUnsavedChanges(const AppConfig& comparedTo) const;

    // The draft once the configuration went from the one `before` is built from to the one
    // `after` is built from, by a change other than the draft's own save: every field that
    // change altered takes its new value, every other field keeps what the draft holds,
    // unsaved edits included. Sounds, prompt slots and custom models follow event by event
    // and slot by slot. Compared as drafts, so a stored value that normalises to the same
    // draft text changes nothing.
    SettingsDraft followingChange(const SettingsDraft& before, const SettingsDraft& after) const;

    // Field by field; sounds by the effective sound of each event.
    bool operator==(const SettingsDraft&) const = default;
};

} // namespace vocapel
