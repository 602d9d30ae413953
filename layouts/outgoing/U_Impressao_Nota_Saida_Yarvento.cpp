// Yarvento's form: 66 lines of 160 columns at 6 lines per inch, 20 cpi, one job per invoice, at
// most 13 body lines; the titles flow along a line instead of filling slots; no amount in words.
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
    // "number  due date  value" one after the other, ten columns apart, on a new line when the
    // next one would pass column 146; titles past the area's last line are left out.
    void Titulos() override
    {
        RenumeraTitulos();
        TQuery &f = p.Q_Fatura;
        f.Close();
        f.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(V("SEQUENCIAL_NOTA_SAIDA"));
        f.Open();
        const Celula &area = C("titulos");
        int l = area.linha;
        int coluna = area.coluna;
        for (; !f.Eof(); f.Next()) {
            TField *venc = f.FieldByName(QStringLiteral("data_vencimento"));
            const QString texto = f.FieldByName(QStringLiteral("numero_titulo"))->AsString() + QStringLiteral("  ") +
                                  (venc->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), venc->AsDateTime())) +
                                  QStringLiteral("  ") + M("###,###,##0.00", f.FieldByName(QStringLiteral("valor"))->AsFloat());
            if (texto.size() + coluna > area.coluna + area.largura) {
                ++l;
                coluna = area.coluna;
            }
            PoeNaArea("titulos", l, coluna, texto);
            coluna += int(texto.size()) + 10;
        }
        f.Close();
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
