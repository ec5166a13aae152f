#pragma once

#include "common/Preferences.h"

#include <QObject>

class LocalStore;

/// Holds the one preferences record, which components read and change in place.
class PreferencesManager : public QObject
{
    Q_OBJECT

public:
    /// Loads the stored record. A missing or damaged one gives the defaults.
    explicit PreferencesManager(LocalStore &store);

    Preferences &myPreferences() { return m_preferences; }
    const Preferences &myPreferences() const { return m_preferences; }

    /// Stores the whole record. When the store refuses, the changes still hold for this run.
    void savePreferences();

signals:
    /// Follows each save, so that views can take up what changed.
    void changed();

private:
    void loadPreferences();

    LocalStore &m_store;
    Preferences m_preferences;
};
