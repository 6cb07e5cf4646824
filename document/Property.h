#pragma once

#include <QString>
#include <type_traits>

// What a property holds, as the project file and the change rules see it.
enum class TPropertyKind : quint8 { Color, Bool, Integer, Text };

// A property value of any kind: numbers, colours and flags in `number`, texts in `text`.
struct TPropertyValue {
    qint64 number = 0;
    QString text;

    static TPropertyValue of(qint64 n) { return {n, {}}; }
    static TPropertyValue of(const QString& t) { return {0, t}; }
    friend bool operator==(const TPropertyValue&, const TPropertyValue&) = default;
};
Q_DECLARE_TYPEINFO(TPropertyValue, Q_RELOCATABLE_TYPE);

template <typename T> using QmArg = std::conditional_t<std::is_same_v<T, QString>, const T&, T>;

template <typename T> TPropertyValue qmValueOf(const T& v)
{
    if constexpr (std::is_same_v<T, QString>)
        return TPropertyValue::of(v);
    else
        return TPropertyValue::of(qint64(v));
}

template <typename T> T qmValueAs(const TPropertyValue& v)
{
    if constexpr (std::is_same_v<T, QString>)
        return v.text;
    else if constexpr (std::is_same_v<T, bool>)
        return v.number != 0;
    else
        return T(v.number);
}

// Declares a published property: a getter `name()`, a setter `Setname(v)` that stores the value
// and then runs `effect` (marking what became stale), and the member `m_name`.
#define QM_PROPERTY(Type, name, effect)                                                                      \
public:                                                                                                      \
    QmArg<Type> name() const                                                                                 \
    {                                                                                                        \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Set##name(QmArg<Type> value)                                                                        \
    {                                                                                                        \
        m_##name = value;                                                                                    \
        effect;                                                                                              \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type m_##name{};

// The pieces a property table (an X-macro of rows `X(kind, Type, name, effect, default)`) expands
// to inside its class.
#define QM_TABLE_DECLARE(kind, Type, name, effect, def) QM_PROPERTY(Type, name, effect)
#define QM_TABLE_ENUM(kind, Type, name, effect, def) name,
#define QM_TABLE_KIND(kind, Type, name, effect, def) TPropertyKind::kind,
#define QM_TABLE_DEFAULT(kind, Type, name, effect, def) Set##name(Type(def));
#define QM_TABLE_GET(kind, Type, name, effect, def)                                                          \
    case Property::name:                                                                                     \
        return qmValueOf<Type>(m_##name);
#define QM_TABLE_SET(kind, Type, name, effect, def)                                                          \
    case Property::name:                                                                                     \
        Set##name(qmValueAs<Type>(value));                                                                   \
        return;
#define QM_TABLE_NAME(kind, Type, name, effect, def) #name,
