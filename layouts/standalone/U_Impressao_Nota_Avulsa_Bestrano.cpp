// Bestrano's stand-alone invoice on its continuous form, written without the text printer as
// the lines of a text file with the printer's control sequences (ESC "0", "2", "G", ESC DC2,
// ESC "H") and fields by fixed widths, sent as it is to the printer port PRN (no shell, no file
// of a fixed name). One invoice a run, under its own number: its item, discount and instalment
// rows twelve to a form of 36 lines; a full form ends with the carried subtotal, the next
// repeats the header (the postal code 9 columns further right) and opens with it. The invoice is
// marked printed once the bytes reached the port.
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

#include "LinhasTexto.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "PrintOutput.h"
#include "TDatabase.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "Trabalho.h"
#include "U_ERP_Texto.h"

namespace avulsa {
namespace {

// The customer's own registration (no rural property, no rule for customers abroad).
const char *const kNota = R"(SELECT n.sequencial_nota_saida, n.nota_saida, n.data_emissao, n.valor_total, n.observacoes_corpo,
       coalesce(erp_ven.codigo_natureza(n.sequencial_nota_saida),
                (SELECT string_agg(DISTINCT erp_ven.texto_cfop(i.codigo_natureza_operacao), '/') FROM erp_mat.item_nota_servico i
                  WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)) AS codigo_natureza_operacao,
       c.razao_social, concat(c.endereco, ' ', c.numero) AS endereco, c.bairro, c.cidade, c.uf, c.cep, c.cgc,
       c.inscricao_estadual, c.tipo_pessoa
  FROM erp_mat.nota_saida n JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
 WHERE n.sequencial_nota_saida IN (SELECT numero FROM erp.clausula_in WHERE chave = 0) AND n.origem = 'M'
 ORDER BY n.sequencial_nota_saida)";

// The rows of the body: items (I), discounts (D), instalments (T, one per due date and value).
const char *const kLinhas = R"(SELECT 1 AS parte, i.sequencial_item_nota_servico AS chave, NULL::date AS vencimento, 'I' AS tipo,
       i.descricao, i.quantidade, i.valor_unitario, i.valor_total
  FROM erp_mat.item_nota_servico i WHERE i.sequencial_nota_saida = :nota
UNION ALL
SELECT 2, d.id_nota_saida_desconto, NULL, 'D', %1, 0, d.percentual, d.valor
  FROM erp_mat.nota_saida_desconto d WHERE d.sequencial_nota_saida = :nota
UNION ALL
SELECT 3, 0, t.data_vencimento, 'T', CASE WHEN t.data_vencimento IS NULL THEN 'C/APRES' ELSE to_char(t.data_vencimento, 'DD/MM/YYYY') END,
       0, coalesce(t.valor, 0), 0
  FROM erp_fin.titulo_receber t WHERE t.sequencial_nota_saida = :nota GROUP BY t.data_vencimento, t.valor
 ORDER BY 1, 2, 3 NULLS LAST, 7)";

constexpr int kLinhasPorFolha = 12;

using saida::ColunaCampo;
using saida::ColunaFixa;
using saida::ColunaNumero;
constexpr auto D = saida::Alinha::Direita;

// The header's lines: the number after the printer's sequences; from the seventh line the
// nature, the date, the customer (the postal code 9 columns further right on a further form).
constexpr saida::Trecho kNumero[] = {{69, ColunaNumero({}, "NOTA_SAIDA", "#######0"), 8, D}};
constexpr saida::Trecho kNatureza[] = {{60, ColunaCampo({}, "CODIGO_NATUREZA_OPERACAO"), 7}};
constexpr saida::Trecho kEmissao[] = {{60, saida::ColunaData({}, "DATA_EMISSAO")}};
constexpr saida::Trecho kCliente[] = {{8, ColunaCampo({}, "RAZAO_SOCIAL"), 44}, {4, ColunaCampo({}, "CEP")}};
constexpr saida::Trecho kClienteSeguinte[] = {{8, ColunaCampo({}, "RAZAO_SOCIAL"), 44}, {13, ColunaCampo({}, "CEP")}};
constexpr saida::Trecho kEndereco[] = {{8, ColunaCampo({}, "ENDERECO"), 35}, {13, ColunaCampo({}, "BAIRRO"), 17}};
constexpr saida::Trecho kCidade[] = {{8, ColunaCampo({}, "CIDADE"), 27}, {21, ColunaCampo({}, "UF")}};
constexpr saida::Trecho kDocumento[] = {{8, saida::ColunaDocumento({}, "CGC"), 23}, {24, ColunaCampo({}, "INSCRICAO_ESTADUAL"), 16}};
constexpr saida::LinhaDeTrechos kCabecalho[] = {
    {}, kNatureza, kEmissao, {}, {}, kCliente, kEndereco, kCidade, kDocumento, {}, {},
};
constexpr saida::LinhaDeTrechos kCabecalhoSeguinte[] = {
    {}, kNatureza, kEmissao, {}, {}, kClienteSeguinte, kEndereco, kCidade, kDocumento, {}, {},
};

// The body's rows: an item; a discount's text (its first 40 characters after 2 blanks) and its
// value; the instalments' heading and an instalment.
constexpr saida::Trecho kItem[] = {
    {1, ColunaNumero({}, "QUANTIDADE", "#,###,##0"), 8, D},
    {1, ColunaCampo({}, "DESCRICAO"), 38},
    {1, ColunaNumero({}, "VALOR_UNITARIO", "##,###,##0.0000"), 9, D},
    {2, ColunaNumero({}, "VALOR_TOTAL", "#,###,##0.00"), 10, D},
};
constexpr saida::Trecho kDesconto[] = {
    {0, ColunaCampo({}, "DESCRICAO")},
    {0, ColunaFixa({}, " (")},
    {0, ColunaNumero({}, "VALOR_UNITARIO", "##0.00%"), 7, D},
    {0, ColunaFixa({}, " )")},
};
constexpr saida::Trecho kValorDesconto[] = {{16, ColunaNumero({}, "VALOR_TOTAL", "##,###,##0.00"), 12, D}};
constexpr saida::Trecho kVencimentos[] = {{12, ColunaFixa({}, "VENCIMENTO(s):")}};
constexpr saida::Trecho kParcela[] = {
    {13, ColunaCampo({}, "DESCRICAO")},
    {0, ColunaFixa({}, "  -  ")},
    {0, ColunaNumero({}, "VALOR_UNITARIO", "##,###,##0.00"), 12, D},
};

// The form's own sheet break: twelve rows a form counted as the original counts them (the
// instalments' heading one more), the carried amount written after the twelfth row and brought
// in before the next row, a further header only while the forms counted at the start last.
class TextoBestrano {
public:
    TextoBestrano(TQuery &nota, TAcentuacao acentuacao) : n(nota), texto(acentuacao) {}

    QByteArray Escreve()
    {
        TQuery linhas;
        linhas.SQL.SetText(QString::fromLatin1(kLinhas).arg(QLatin1String(kDescricaoDesconto)));
        linhas.ParamByName(QStringLiteral("nota"))->SetAsLargeInt(n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
        linhas.Open();
        int folhasRestantes = (linhas.RecordCount() + kLinhasPorFolha - 1) / kLinhasPorFolha;
        Cabecalho(false);
        int contador = 21, naFolha = 0;
        double subtotal = 0;
        bool transporta = false, primeiroVencimento = true;
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            if (transporta && subtotal != 0) {
                texto.Linha(Transporte(7, "DE TRANSPORTE", subtotal));
                subtotal = 0;
                transporta = false;
                ++naFolha;
            }
            ++naFolha;
            const QString tipo = LeiauteNotaAvulsa::S(linhas, "TIPO");
            if (tipo == QLatin1String("I")) {
                texto.Linha(saida::Compoe(linhas, kItem));
                subtotal += LeiauteNotaAvulsa::V(linhas, "VALOR_TOTAL");
            } else if (tipo == QLatin1String("D")) {
                texto.Linha(Brancos(2) + saida::Compoe(linhas, kDesconto).leftJustified(40, QLatin1Char(' '), true) +
                            saida::Compoe(linhas, kValorDesconto));
            } else {
                if (primeiroVencimento) {
                    texto.Linha(saida::Compoe(linhas, kVencimentos));
                    ++naFolha;
                    ++contador;
                    primeiroVencimento = false;
                }
                texto.Linha(saida::Compoe(linhas, kParcela));
            }
            if (naFolha == kLinhasPorFolha) {
                transporta = true;
                texto.Linha(QStringLiteral("\x1b\x12") + Transporte(5, "A TRANSPORTAR", subtotal), 2);
                if (folhasRestantes != 0) {
                    texto.Vazias(7);
                    Cabecalho(true);
                    contador = 21;  // one more below: the line the carried amount opens with
                    --folhasRestantes;
                    naFolha = 0;
                }
            }
            ++contador;
        }
        Pe(contador);
        return texto.Bytes();
    }

private:
    void Cabecalho(bool continuacao)
    {
        for (const char *sequencia : {"\x1b" "0", "\x1b" "2", "\x1b" "G"})
            texto.Linha(QString::fromLatin1(sequencia), 2);
        texto.Linha(QStringLiteral("\x1b\x12") + saida::Compoe(n, kNumero), 2);
        texto.Linha(QStringLiteral("\x1b" "H"), 2);
        texto.Linhas(n, continuacao ? kCabecalhoSeguinte : kCabecalho);
    }

    // From the body's 35th line: the observation in three pieces of 55 with the total beside the
    // third, the form filled to its 44th line.
    void Pe(int contador)
    {
        for (; contador <= 34; ++contador)
            texto.Linha({});
        const QString observacao = JuntaLinhas(LeiauteNotaAvulsa::S(n, "OBSERVACOES_CORPO"));
        const QString total12 = Direita(M("#,###,##0.00", LeiauteNotaAvulsa::V(n, "VALOR_TOTAL")), 12);
        if (!observacao.isEmpty()) {
            texto.Linha(Brancos(1) + observacao.left(55));
            texto.Linha(Brancos(1) + observacao.mid(55, 55).leftJustified(55));
            texto.Linha(Brancos(1) + observacao.mid(110, 55).leftJustified(55) + Brancos(1) + total12);
        } else {
            texto.Vazias(2);
            texto.Linha(Brancos(58) + total12);
        }
        for (contador += 6; contador <= 43; ++contador)
            texto.Linha({});
    }

    static QString Brancos(int n) { return QString(n, QLatin1Char(' ')); }
    // A carried amount's line: `antes` blanks, its text, 40 blanks, the amount right-aligned in 12.
    static QString Transporte(int antes, const char *rotulo, double valor)
    {
        return Brancos(antes) + QLatin1String(rotulo) + Brancos(40) + Direita(M("##,###,##0.00", valor), 12);
    }
    static QString Direita(const QString &t, int n) { return LeiauteNotaAvulsa::AlinhaDireita(t, n); }
    static QString M(const char *mascara, double valor) { return LeiauteNotaAvulsa::M(mascara, valor); }

    TQuery &n;
    saida::TextoImpressora texto;
};

}  // namespace
}  // namespace avulsa

// One invoice a run: a list of more than one is refused (the form takes one invoice at a time).
// The bytes go to the port first; only then is the invoice marked printed, in a transaction.
void ImprimeNotaAvulsaBestrano(QObject *, TRDprint *printer)
{
    TQuery nota;
    nota.SQL.SetText(QString::fromLatin1(avulsa::kNota));
    nota.Open();
    if (nota.Eof())
        return;
    if (nota.RecordCount() > 1) {
        MessageDlg(QStringLiteral("Este formulário imprime uma nota por vez: selecione apenas uma nota."), mtInformation, {mbOK});
        Abort();
    }
    const QByteArray bytes = avulsa::TextoBestrano(nota, printer ? printer->Acentuacao : TAcentuacao::Transliterate).Escreve();
    erp::print::sendRawToPort(QStringLiteral("PRN"), bytes);
    TTransactionScope transacao(leiaute::Banco());
    TQuery marca;
    marca.SQL.SetText(QStringLiteral("UPDATE erp_mat.nota_saida SET situacao = 'I' WHERE sequencial_nota_saida = :nota"));
    marca.ParamByName(QStringLiteral("nota"))->SetAsLargeInt(nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
    marca.ExecSQL();
    transacao.Commit();
}
