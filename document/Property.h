#pragma once

// Declares a published property: a getter `name()`, a setter `Setname(v)` that stores the value
// and then runs `effect` (marking what became stale), and the member `m_name`.
#define QM_PROPERTY(Type, name, effect)                                                                      \
public:                                                                                                      \
    Type name() const                                                                                        \
    {                                                                                                        \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Set##name(Type value)                                                                               \
    {                                                                                                        \
        m_##name = value;                                                                                    \
        effect;                                                                                              \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type m_##name{};

#define QM_STRING_PROPERTY(name, effect)                                                                     \
public:                                                                                                      \
    const QString& name() const                                                                              \
    {                                                                                                        \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Set##name(const QString& value)                                                                     \
    {                                                                                                        \
        m_##name = value;                                                                                    \
        effect;                                                                                              \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    QString m_##name;
