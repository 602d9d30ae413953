// Xandelo's service-invoice form: 64 lines of 165 columns at 8 lines per inch, 20 cpi, printed by
// the host from the stand-alone invoice list on the printer it hands over: the invoices listed
// under key 3 of erp.clausula_in (the list's Q_NotaSaida), each on a page of its own, one job for
// the run. Service lines run from line 22 to 45, a description of up to four lines of 84
// characters; a line that reaches line 46 goes on on a new page below the header again. Below the
// services the body observation from line 47 and the ISS line from line 54.
//
// The form neither numbers nor marks the invoices; once the job has reached the printer, their
// electronic documents are set to situation 'A'. A printer set-up given up prints and writes
// nothing.
// Its run is its own: no invoice frame prints from the stand-alone list's key 3, numbers nothing
// and authorises the documents once the job was sent.
#include "Celulas.h"
#include "ColunasLinha.h"
#include "Trabalho.h"
#include "Formulario.h"
#include "LeiauteNotaSaida.h"
#include "LeiautesNotaSaida.h"
#include "LeiturasNota.h"

#include "Rotinas.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"
#include "U_Nota_Avulsa.h"

#include <algorithm>
#include <vector>

namespace saida {
namespace {

using A = Alinha;
constexpr Pagina kPaginaXandelo{64, 165, TLPP::Oito, TFonteTamanho::S20cpp};

// Groups: 1 the observation lines, 2 the ISS line below them.
constexpr Celula kXandelo[] = {
    {"natureza", 13, 1, 2, 39},
    {"cfop", 13, 1, 42, 16},
    {"emissao", 13, 1, 60, 10},
    {"numero", 13, 1, 140, 10, Comp17},
    {"cliente", 16, 1, 13, 150},
    {"endereco", 17, 1, 13, 86},
    {"cidade", 17, 1, 100, 49},
    {"uf", 17, 1, 150, 2},
    {"documento", 18, 1, 13, 18},
    {"ie", 18, 1, 75, 20},
    {"codigo", 22, 24, 1, 7, Normal, A::Direita},
    {"quantidade", 22, 24, 20, 7, Normal, A::Direita},
    {"descricao", 22, 24, 31, 84},
    {"unitario", 22, 24, 124, 10, Normal, A::Direita},
    {"total", 22, 24, 150, 10, Normal, A::Direita},
    {"observacao", 47, 16, 2, 140, Normal, A::Esquerda, 1},
    {"iss_base", 54, 10, 30, 7, Normal, A::Direita, 2},
    {"iss_aliquota", 54, 10, 48, 7, Normal, A::Direita, 2},
    {"iss_imposto", 54, 10, 79, 10, Normal, A::Direita, 2},
    {"iss_total", 54, 10, 150, 10, Normal, A::Direita, 2},
};
static_assert(valido(kPaginaXandelo, kXandelo));
// The header's cells that show a field of the invoice as it is (a date dd/mm/yyyy).
constexpr Coluna kCabecalhoXandelo[] = {
    ColunaCampo("cfop", "CODIGO_NATUREZA_OPERACAO"), ColunaData("emissao", "DATA_EMISSAO"),         ColunaCampo("numero", "NOTA_SAIDA"),
    ColunaCampo("cliente", "NOME_CLIENTE"),          ColunaCampo("endereco", "ENDERECO_CLIENTE"),  ColunaCampo("cidade", "CIDADE_CLIENTE"),
    ColunaCampo("uf", "UF_CLIENTE"),                 ColunaCampo("ie", "INSCRICAO_ESTADUAL_CLIENTE"),
};
// A service's code and quantity (none when 0) on the line of its description's first piece.
constexpr Coluna kServicoXandelo[] = {
    ColunaTexto("codigo", "CODIGO_PRODUTO"),
    ColunaNaoNula("quantidade", "QUANTIDADE", "00#.###"),
};
// A service's amounts, on the line of its description's last piece.
constexpr Coluna kValoresServico[] = {
    ColunaNumero("unitario", "VALOR_UNITARIO", "###,###,##0.00"),
    ColunaNumero("total", "VALOR_TOTAL", "###,###,##0.00"),
};
// The ISS line's amounts from the invoice's taxation, when it has one.
constexpr Coluna kIssXandelo[] = {
    ColunaNumero("iss_base", "BASE_CALCULO", "###,###,##0.00"),
    ColunaNumero("iss_aliquota", "ALIQUOTA", "00#.###"),
    ColunaNumero("iss_imposto", "IMPOSTO_DEBITADO", "###,###,##0.00"),
};
// The invoice's total at the ISS line's end.
constexpr Coluna kTotalXandelo[] = {ColunaNumero("iss_total", "VALOR_TOTAL", "###,###,##0.00")};

class LeiauteXandelo {
public:
    LeiauteXandelo(TF_Nota_Avulsa &lista, TRDprint &printer) : f(lista), rd(printer), nota(lista.Q_NotaSaida) {}

    void Executa()
    {
        leiaute::DefinePagina(rd, kPaginaXandelo);
        rd.Abrir();
        if (!rd.Setup()) {
            rd.Abortar();
            return;
        }
        std::vector<double> impressas;
        try {
            nota.Close();
            nota.Open();
            for (nota.First(); !nota.Eof(); nota.Next()) {
                if (!impressas.empty())
                    rd.Novapagina();
                ImprimeNota();
                impressas.push_back(V("SEQUENCIAL_NOTA_SAIDA"));
            }
            nota.Close();
        } catch (...) {
            rd.Abortar();
            throw;
        }
        if (leiaute::Enviado(rd.Fechar()))
            Autoriza(impressas);
    }

private:
    void ImprimeNota()
    {
        Cabecalho();
        TQuery &itens = AbreDaNota(f.Q_Itens, qint64(V("SEQUENCIAL_NOTA_SAIDA")));
        for (itens.First(); !itens.Eof(); itens.Next())
            Servico(itens);
        itens.Close();
        linha = std::max(linha, 47);
        Observacao();
        linha = std::max(linha, 54);
        TQuery &t = AbreDaNota(f.Q_Tributacao, qint64(V("SEQUENCIAL_NOTA_SAIDA")));
        if (!t.IsEmpty())
            ImprimeColunas(rd, kXandelo, t, kIssXandelo, linha);
        t.Close();
        ImprimeColunas(rd, kXandelo, nota, kTotalXandelo, linha);
    }

    void Cabecalho()
    {
        ImprimeColunas(rd, kXandelo, nota, kCabecalhoXandelo);
        Poe("natureza", CompletaDireita(S("DESCRICAO_NATUREZA_OPERACAO"), 30));
        // CNPJ or CPF groups, nothing without digits (a customer abroad), so not a Documento column.
        const bool juridica = S("TIPO_PESSOA") == QLatin1String("J");
        Poe("documento", LeiauteNotaSaida::Inscricao(juridica ? QStringLiteral("J") : QStringLiteral("F"), S("CNPJ_CLIENTE")));
        linha = 22;
    }

    // The next line; one that reaches line 46 goes on on a new page below the header.
    void Segue()
    {
        if (++linha < 46)
            return;
        rd.Novapagina();
        Cabecalho();
    }

    // A service line: the description in pieces of 84 characters, one a line, four at most; the
    // amounts on the line of the last piece.
    void Servico(TQuery &q)
    {
        const QStringList pecas = Pedacos(JuntaLinhas(RetiraCaracteresEspeciais(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString())), 84, 4);
        ImprimeColunas(rd, kXandelo, q, kServicoXandelo, linha);
        Poe("descricao", pecas.value(0), linha);
        for (qsizetype i = 1; i < pecas.size(); ++i) {
            Segue();
            Poe("descricao", pecas.at(i), linha);
        }
        ImprimeColunas(rd, kXandelo, q, kValoresServico, linha);
        Segue();
    }

    // The body observation in pieces of 140 characters, each from a line of its own and split at
    // its carriage returns, a line each part; the lines above the ISS line's last place. (Umbrisa's
    // stand-alone form cuts at 130 and gives a piece's empty last part no line.)
    void Observacao()
    {
        const Celula &area = C("observacao");
        const int ultima = area.linha + area.linhas - 1;
        for (QString pedaco : Pedacos(S("OBSERVACOES_CORPO"), 140, 3))
            for (const QString &parte : pedaco.remove(QLatin1Char('\n')).split(QLatin1Char('\r')))
                if (linha <= ultima)
                    Poe("observacao", RetiraCaracteresEspeciais(parte), linha++);
    }

    // The printed invoices' electronic documents are authorised ('A').
    void Autoriza(const std::vector<double> &notas)
    {
        TTransactionScope transacao(leiaute::Banco());
        TQuery u;
        u.SQL.SetText(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET situacao = 'A' WHERE id_nota_fiscal ="
                                     " (SELECT id_nota_fiscal FROM erp_mat.nota_saida WHERE sequencial_nota_saida = :sequencial_nota_saida)"));
        for (double n : notas) {
            u.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(n);
            u.ExecSQL();
        }
        transacao.Commit();
    }

    static const Celula &C(std::string_view nome) { return CelulaDe(kXandelo, nome); }

    void Poe(std::string_view nome, const QString &texto, int l = 0) { Imprime(rd, C(nome), texto, l); }

    QString S(const char *campo) const { return TextoCampo(nota, campo); }
    double V(const char *campo) const { return ValorCampo(nota, campo); }

    TF_Nota_Avulsa &f;
    TRDprint &rd;
    TQuery &nota;
    int linha = 0;
};

}  // namespace
}  // namespace saida

void ImprimeNotaSaidaAvulsaServicoXandelo(TF_Nota_Avulsa *lista, TRDprint *printer)
{
    saida::LeiauteXandelo(*lista, *printer).Executa();
}
