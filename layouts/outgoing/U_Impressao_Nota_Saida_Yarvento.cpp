// Yarvento's form: 66 lines of 160 columns at 6 lines per inch, 20 cpi, one job per invoice, at
// most 13 body lines; the titles flow along a line instead of filling slots; no amount in words.
#include "Dialogs.h"
#include "FormularioYarvento.h"
#include "LeiauteNotaSaida.h"
#include "LeiautesNotaSaida.h"

#include "DateTime.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_Nota_Faturada.h"

namespace saida {
namespace {

static_assert(valido(kPaginaYarvento, kYarvento));

constexpr Modelo kModeloYarvento{kPaginaYarvento, kYarvento, Trabalho::PorNota, 13, 12, true, 0};

class LeiauteYarvento : public LeiauteNotaSaida {
public:
    using LeiauteNotaSaida::LeiauteNotaSaida;

protected:
    // "number  due date  value" one after the other, ten columns apart (PosicoesParcelasYarvento);
    // titles that do not fit the form stop the run with a message, nothing printed or written.
    void Titulos() override
    {
        RenumeraTitulos();
        TQuery &f = p.Q_Fatura;
        f.Close();
        f.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(V("SEQUENCIAL_NOTA_SAIDA"));
        f.Open();
        QStringList textos;
        for (; !f.Eof(); f.Next()) {
            TField *venc = f.FieldByName(QStringLiteral("data_vencimento"));
            textos << f.FieldByName(QStringLiteral("numero_titulo"))->AsString() + QStringLiteral("  ") +
                          (venc->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), venc->AsDateTime())) +
                          QStringLiteral("  ") + M("###,###,##0.00", f.FieldByName(QStringLiteral("valor"))->AsFloat());
        }
        f.Close();
        const auto posicoes = PosicoesParcelasYarvento(textos);
        if (!posicoes) {
            MessageDlg(QString::fromUtf8(kParcelasDemais), mtInformation, {mbOK});
            Abort();
        }
        for (int i = 0; i < textos.size(); ++i)
            PoeNaArea("titulos", (*posicoes)[i].linha, (*posicoes)[i].coluna, textos[i]);
    }
    QString PesoItem(TQuery &q) override { return M("#####.00", q.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat()); }
    bool MostraSubstituicao() const override { return false; }
};

}  // namespace
}  // namespace saida

void ImprimeNotaSaidaYarvento(TF_Nota_Faturada **painel)
{
    saida::LeiauteYarvento(**painel, saida::kModeloYarvento).Executa();
}
