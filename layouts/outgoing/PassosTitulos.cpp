#include "PassosTitulos.h"
#include "LeiauteNotaSaida.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "FormularioYarvento.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_Nota_Faturada.h"

namespace saida {

QString TextoParcela(const QString &numero, const QString &vencimento, double valor)
{
    return numero + QStringLiteral("  ") + vencimento + QStringLiteral("  ") + FormatFloat(QStringLiteral("###,###,##0.00"), valor);
}

QStringList TextosParcelas(TF_Nota_Faturada &painel, double nota)
{
    TQuery &f = painel.Q_Fatura;
    f.Close();
    f.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(nota);
    f.Open();
    QStringList textos;
    for (; !f.Eof(); f.Next()) {
        TField *venc = f.FieldByName(QStringLiteral("data_vencimento"));
        textos << TextoParcela(f.FieldByName(QStringLiteral("numero_titulo"))->AsString(),
                               venc->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), venc->AsDateTime()),
                               f.FieldByName(QStringLiteral("valor"))->AsFloat());
    }
    f.Close();
    return textos;
}

void PoeParcelasCorridas(const QStringList &textos, PosicoesParcelas posicoes, const char *demais,
                         const std::function<void(int, int, const QString &)> &poe)
{
    const auto lugares = posicoes(textos);
    if (!lugares) {
        MessageDlg(QString::fromUtf8(demais), mtInformation, {mbOK});
        Abort();
    }
    for (int i = 0; i < textos.size(); ++i)
        poe((*lugares)[i].linha, (*lugares)[i].coluna, textos[i]);
}

void LeiauteNotaSaida::LadoALado(TQuery &t, std::span<const char *const> vagas, const std::function<void(const QByteArray &, int)> &poe)
{
    const int k = int(vagas.size());
    const Celula &area = C((QByteArray("titulo_valor") + vagas.front()).constData());
    for (int n = 0; !t.Eof() && n < k * area.linhas; t.Next(), ++n)
        poe(QByteArray(vagas[n % k]), area.linha + n / k);
}

void LeiauteNotaSaida::TitulosDaNotaLadoALado(std::span<const char *const> vagas)
{
    TQuery &t = AbreTitulosNota();
    LadoALado(t, vagas, [this](const QByteArray &vaga, int l) { PoeTituloNota(vaga.toInt(), l); });
    t.Close();
}

}  // namespace saida
