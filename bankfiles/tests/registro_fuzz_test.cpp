// The record encoder under random values, as the writers hand them over: empty texts (the null
// text of an empty column among them), values shorter, as long as and longer than their field,
// digits, letters, accented and control characters. Each value is written as its picture says or
// refused with the field's error; a record with a refused field is not handed out. A short run
// from a fixed seed; ERP_FUZZ_ITERACOES asks for a longer one.
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <optional>
#include <random>

#include "cnab/Layout.h"
#include "cnab/Registro.h"
#include "CamposTeste.h"

using namespace bankfiles::cnab;
using enum Picture;

namespace {

constexpr Layout kLeiaute{"fuzz", 20, teste::kCamposTeste};
static_assert(valid(kLeiaute));

int iteracoes()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ERP_FUZZ_ITERACOES", &ok);
    return ok && n > 0 ? n : 3000;
}

// A value for a field of `largura` positions.
QString valorAleatorio(std::mt19937 &gerador, int largura)
{
    static const char16_t kCaracteres[] = {u'0', u'1', u'5', u'9', u'A', u'z', u' ', u'-', u'\u00C9', u'\u00E7',
                                           u'\t', u'\u0085', u'\u007F', u'\u00A0'};
    std::uniform_int_distribution<int> tamanho(0, largura + 2);
    std::uniform_int_distribution<int> tipo(0, 9);
    const int n = tamanho(gerador);
    if (n == 0)
        return tipo(gerador) < 5 ? QString() : QStringLiteral("");
    QString v;
    const bool soDigitos = tipo(gerador) < 6;
    std::uniform_int_distribution<int> digito(0, 9);
    std::uniform_int_distribution<int> qualquer(0, int(std::size(kCaracteres)) - 1);
    for (int i = 0; i < n; ++i)
        v += soDigitos ? QChar(u'0' + digito(gerador)) : QChar(kCaracteres[qualquer(gerador)]);
    return v;
}

// What the field's picture makes of the value, worked out apart from the encoder: too long for a
// picture that does not cut is refused, a cutting one keeps the first positions; a numeric field
// takes digits only, right-aligned over zeros; any other field no control character (C0, DEL
// and C1), left-aligned over blanks. Empty when refused.
std::optional<QString> esperado(const Field &f, const QString &valor)
{
    const int largura = f.end - f.start + 1;
    const bool corta = f.picture == Xc || f.picture == Nc;
    const bool numerico = f.picture == N || f.picture == Nc;
    if (valor.size() > largura && !corta)
        return std::nullopt;
    const QString v = valor.left(largura);
    for (QChar c : v) {
        const char16_t u = c.unicode();
        if (numerico ? (u < u'0' || u > u'9') : (u < 0x20 || (u >= 0x7F && u <= 0x9F)))
            return std::nullopt;
    }
    return numerico ? v.rightJustified(largura, u'0') : v.leftJustified(largura, u' ');
}

}  // namespace

TEST(RegistroFuzz, EveryValueWrittenAsItsPictureSaysOrRefused)
{
    std::mt19937 gerador(20260115);
    Registro r(kLeiaute);
    int escritos = 0, recusados = 0;
    for (int i = 0, n = iteracoes(); i < n; ++i) {
        r.reinicia();
        QString registro;
        bool completo = true;
        for (const Field &f : teste::kCamposTeste) {
            if (!f.constant.empty()) {
                registro += QString::fromLatin1(f.constant.data(), qsizetype(f.constant.size()));
                continue;
            }
            const QString valor = valorAleatorio(gerador, f.end - f.start + 1);
            const std::optional<QString> campo = esperado(f, valor);
            SCOPED_TRACE(QStringLiteral("iteration %1, field %2, value \"%3\"").arg(i).arg(QString::fromLatin1(f.name.data(), qsizetype(f.name.size())), valor).toStdString());
            try {
                r.set(f.name, valor);
                EXPECT_TRUE(campo.has_value()) << "accepted a value its picture refuses";
                registro += campo.value_or(QString());
            } catch (const ErroCampo &e) {
                EXPECT_FALSE(campo.has_value()) << "refused: " << e.Message().toStdString();
                completo = false;
            }
        }
        if (completo) {
            ASSERT_EQ(r.text(), registro) << "iteration " << i;
            ++escritos;
        } else {
            EXPECT_THROW((void)r.text(), ErroCampo) << "iteration " << i;
            ++recusados;
        }
    }
    // The run reached both ends: records written and records refused.
    EXPECT_GT(escritos, 0);
    EXPECT_GT(recusados, 0);
}
