// Halvento's compact certificate and transit guide: 64 lines of 160 columns at 8 lines per inch
// and 17 cpi (set by the print form). The layout prints the item area, lines 15 to 36, always
// down to its last line (items, then the observation in rows of 150 characters padded with
// asterisks, then rows of asterisks); the print form's Halvento block prints everything below.
#include "LeiauteCertificado.h"
#include "LeiautesCertificado.h"

#include "Format.h"
#include "Rotinas.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Texto.h"
#include "U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace certificado {
namespace {

using A = Alinha;
constexpr Pagina kPaginaHalvento{64, 160, TLPP::Oito, TFonteTamanho::S17cpp};

// Item band (group 1 items, group 2 observation and filler rows). The continuation mark stands
// on line 37, under the last item of the full area: on the item's own line it would cover the
// end of its quantity and its volume kind. The print form's block starts on line 38.
constexpr Celula kHalvento[] = {
    {"descricao", 15, 22, 7, 80, Comp17, A::Esquerda, 1},
    {"peso", 15, 22, 93, 15, Comp17, A::Direita, 1},
    {"quantidade", 15, 22, 113, 10, Comp17, A::Direita, 1},
    {"volume", 15, 22, 130, 10, Comp17, A::Esquerda, 1},
    {"observacao", 15, 22, 7, 150, Comp17, A::Esquerda, 2},
    {"continua", 37, 1, 120, 11, Comp17},
};
static_assert(valido(kPaginaHalvento, kHalvento));
constexpr int kF = 15, kN = 22, kLargura = 150;

class Halvento {
public:
    Halvento(TF_Rel_Nota_Avulsa_Certificado_Inspecao &f, bool guia) : f(f), guia(guia) {}

    void Executa()
    {
        TDataSet &q = f.Q_Relatorio;
        q.First();
        const QString consignatario = Texto("CONSIGNATARIO"), destino = Texto("DESTINO");
        int lin = kF;
        while (!q.Eof()) {
            if (lin - kF == kN)
                lin = Quebra(true);
            ItemSomado(f, lin++, [this](std::string_view nome, int linha, const QString &texto) { Imp(nome, linha, texto); }, somas,
                       consignatario, destino);
        }
        if (guia && lin - kF == kN && !f.Memo1->Text().isEmpty())
            lin = Quebra(true);
        QString obs = JuntaLinhas(f.Memo1->Text().trimmed());
        if (!TiraEspacos(obs).isEmpty())
            obs = QStringLiteral("OBS: ") + obs;
        ObservacaoRiscada(lin, kF, kN, obs, kLargura, [&] { lin = Quebra(false); },
                          [this](std::string_view nome, int linha, const QString &texto) { Imp(nome, linha, texto); });
        Bloco();
    }

private:
    QString Texto(const char *coluna) const { return certificado::Texto(f, coluna); }
    void Imp(std::string_view nome, int linha, const QString &texto)
    {
        ImprimeCelula(f.RDprint1, Achar(kHalvento, nome), linha, texto);
    }
    void Bloco()
    {
        if (guia)
            f.ImprimeTotaisGuiaTransitoHalvento();
        else
            f.ImprimeTotaisCertificadoSanitarioHalvento();
    }
    // The block of the full page, the mark when the document goes on with items, the next page;
    // the form's sums follow the new page at once (a page without items shows none).
    int Quebra(bool continua)
    {
        Bloco();
        if (continua)
            Imp("continua", 37, QStringLiteral("CONTINUA..."));
        ProximaPagina(f, somas, true);
        return kF;
    }

    TF_Rel_Nota_Avulsa_Certificado_Inspecao &f;
    const bool guia;
    Somas somas;
};

}  // namespace
}  // namespace certificado

void ImprimeCertificadoSanitarioHalvento(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form)
{
    certificado::Halvento(**form, false).Executa();
}
void ImprimeGuiaTransitoHalvento(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form) { certificado::Halvento(**form, true).Executa(); }
