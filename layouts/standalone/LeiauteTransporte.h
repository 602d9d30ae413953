#pragma once
// Forms whose item lines go on over further sheets by a count of lines a sheet (Ostralo,
// Norbeto, Casmelo, Wendralo's three forms), skipping the numbers that end in six zeros unless a
// form says otherwise: a sheet is full when it holds `porFolha` lines (one fewer once an amount
// was brought in) and the invoice's estimate passes that count; the full sheet gets "A
// TRANSPORTAR" with the amount of the rows read so far on the current line, the form closes it
// and opens the next (NovaFolha), and "DE TRANSPORTE" with the amount follows on the line of the
// next check at which the amount is above 0 ("transporte", "transporte_entrada").
#include "LeiauteNotaAvulsa.h"

#include "Celulas.h"
#include "DateTime.h"
#include "Rotinas.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"

#include <QTime>

#include <span>
#include <string>

namespace avulsa {

// The family's continuous paper: 66 lines of 166 columns at 6 lines per inch, 12 cpi.
inline constexpr Pagina kPaginaTransporte{66, 166, TLPP::Seis, TFonteTamanho::S12cpp};

// A form's sheets and what it prints differently.
struct Transporte {
    int porFolha;                              // item lines a sheet
    int primeiraLinha;                         // the item block's first line on every sheet
    std::span<const saida::Mascara> mascaras = {};  // over a full sheet's boxes
    const char *numeroPe = nullptr;            // a full sheet's foot: the number's last six digits
    bool limpa = false;              // the texts without accents (nature, customer, observations)
    bool seguintesComCodigo = false; // a further sheet's nature after its code, without registration and exit time
    bool propriedade = false;        // a rural property's name before its address
    OpcoesTotais totais{};
    int adicionais = 42;             // the additional observations whole in normal pitch up to this many characters
    // The last sheet's boxes of a query of the invoice (parameter :nota): each column of its first
    // row an amount in the cell of the column's name, 0,00 without a row (Caixas).
    const char *caixas = nullptr;
    // The declaration on packaging in "declaracao" when an item with an observation is managed by
    // lot and validity (none: not printed; Caixas).
    QStringList (*declaracao)() = nullptr;
    OpcoesItem item{"00#.###", 4, "###,##0.0000", "#0"};  // an item row's figures (ItemTransporte)
    const char *entrada = "DE TRANSPORTE ..... ";          // before the amount brought in
    std::span<const TextoCelula> textos = {};                // a full sheet's texts in its cells (PoeTextos)
};

class LeiauteTransporte : public LeiauteNotaAvulsa {
public:
    LeiauteTransporte(TRDprint &printer, const Modelo &modelo, const Transporte &transporte)
        : LeiauteNotaAvulsa(printer, modelo), porFolha(transporte.porFolha), folhas(transporte) {}

protected:
    // The forms of this family skip the numbers whose last six digits are zero.
    bool PulaSeisZeros() const override { return true; }

    // The items from the first sheet's item line, the titles, the invoice observation, the form's
    // own boxes (Caixas), the totals and the additional observations (on forms with their cell).
    void ImprimeNota() override
    {
        TQuery itens;
        AbreItensTransporte(itens);
        IniciaFolha();
        TitulosTransporte();
        ItensTransporte(itens, folhas.limpa);
        ObservacaoCorpo(folhas.limpa);
        Caixas();
        PoeTotais(folhas.totais);
        if (Tem("adicionais"))
            Adicionais(folhas.adicionais, folhas.limpa);
    }
    // The last sheet's boxes of the form's own (by default the declaration on packaging and the
    // boxes of Transporte::caixas).
    virtual void Caixas()
    {
        if (lote && folhas.declaracao)
            PoeLinhas("declaracao", folhas.declaracao());
        if (!folhas.caixas)
            return;
        TQuery q;
        AbreDaNota(q, QString::fromLatin1(folhas.caixas));
        for (int i = 0; i < q.FieldCount(); ++i) {
            const QString coluna = q.Fields[i]->ColumnName();
            Poe(coluna.toStdString(), M("###,###,##0.00", V(q, coluna.toLatin1().constData())));
        }
    }

    // The sheet's header, on every sheet: the number on further ones; the nature (on further
    // sheets after its code, where the form says so), the customer (its entity's name in
    // "cliente_nome"), the document, the state registration and the exit time.
    virtual void Cabecalho()
    {
        const auto texto = [this](const QString &t) { return folhas.limpa ? RetiraAcentos(t) : t; };
        const bool reduzida = folha > 1 && folhas.seguintesComCodigo;
        Poe("xx", QStringLiteral("XX"));
        if (folha > 1)
            Poe("numero", M("000000", numero));
        const QString natureza = S("DESCRICAO_NATUREZA_OPERACAO");
        Poe("natureza", reduzida ? S("CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') + natureza : texto(natureza.left(C("natureza").largura)));
        Poe("cfop", S("CODIGO_NATUREZA_OPERACAO"));
        Poe("cliente", S("NOME_CLIENTE"));
        const QString propriedade = folhas.propriedade ? S("DESCRICAO_PROPRIEDADE") : QString();
        for (const saida::CampoCliente &c : saida::kDadosCliente)
            Poe(c.celula, c.data ? D(c.campo)
                          : c.celula == "endereco" && !propriedade.isEmpty() ? propriedade + QLatin1Char('-') + S(c.campo)
                                                                              : S(c.campo));
        Poe("cliente_nome", texto(S("NOME_ENTIDADE")));
        Poe("cnpj", DocumentoCnpjCpf());
        if (reduzida)
            return;
        Poe("ie", InscricaoFormatada());
        Poe("hora", DateTimeToQDateTime(Now()).toString(QStringLiteral("hh:mm:ss")));
    }
    // The header and the item block's first line.
    virtual void IniciaFolha()
    {
        Cabecalho();
        linha = folhas.primeiraLinha;
    }

    // The item rows' estimate (one line a row, two for a product observation over 55
    // characters), whether an item with an observation is managed by lot and validity, and the
    // sheet's counts afresh.
    void Estima(TQuery &itens)
    {
        estimativa = naFolha = marcaEntrada = 0;
        transporta = lote = false;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            estimativa += S(itens, "OBSERVACAO").size() > 55 ? 2 : 1;
            lote = lote || (!S(itens, "OBSERVACAO").isEmpty() && S(itens, "UTILIZA_LOTE_VALIDADE") == QLatin1String("S"));
        }
    }

    // The invoice's items (all its lines, products' observation and material's lot rule), their
    // estimate and lot flag.
    void AbreItensTransporte(TQuery &itens)
    {
        AbreDaNota(itens, QStringLiteral(
            "SELECT ns.tipo, ns.codigo_produto, ns.descricao, ns.codigo_situacao_tributaria, ns.codigo_unidade_medida, ns.icms, "
            "CASE WHEN ns.codigo_unidade_medida = '0' THEN 0 ELSE ns.quantidade END AS quantidade, "
            "CASE WHEN ns.codigo_unidade_medida = '0' THEN 0 ELSE ns.valor_unitario END AS valor_unitario, "
            "ns.valor_total, p.observacao, m.utiliza_lote_validade "
            "FROM erp_mat.item_nota_servico ns LEFT JOIN erp_ven.produto p ON p.codigo_produto = CAST(ns.codigo_produto AS varchar) "
            "LEFT JOIN erp_mat.material m ON m.codigo_material = p.codigo_material "
            "WHERE ns.sequencial_nota_saida = :nota ORDER BY ns.tipo, ns.sequencial_item_nota_servico"));
        Estima(itens);
    }

    // The item block from `linha`: each row's amount carried, the row (ItemTransporte), the
    // product's observation below (`limpa`: without accents), the sheet check after it.
    void ItensTransporte(TQuery &itens, bool limpa)
    {
        for (itens.First(); !itens.Eof(); itens.Next()) {
            subtotal += V(itens, "VALOR_TOTAL");
            LinhaTransporte(itens, limpa);
            QuebraPagina();
        }
    }

    // A row of the item block: the item (ItemTransporte) and its product's observation below.
    virtual void LinhaTransporte(TQuery &itens, bool limpa)
    {
        ItemTransporte(itens);
        ObservacaoProduto(limpa ? RetiraAcentos(S(itens, "OBSERVACAO")) : S(itens, "OBSERVACAO"));
    }

    // An item row on `linha`: its code ("#####", none without a product), its figures by the
    // form's options (PoeItem), its description in up to five pieces of item_descricao's width.
    void ItemTransporte(TQuery &itens)
    {
        ++naFolha;
        if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull())
            Poe("item_codigo", M("#####", V(itens, "CODIGO_PRODUTO")), linha);
        const QStringList pecas = Pedacos(Descricao(itens.FieldByName(QStringLiteral("DESCRICAO"))->AsString()),
                                          C("item_descricao").largura, 5);
        PoeItem(itens, linha, pecas.value(0), folhas.item);
        PecasSeguintes(pecas);
    }

    // The additional observations unless the lot flag is set: up to `normal` characters whole in
    // "adicionais", longer in up to four pieces of 42 in "adicionais_comp" (`limpa`: without accents).
    void Adicionais(int normal, bool limpa)
    {
        const QString adicionais = JuntaLinhas(S("OBSERVACOES_ADICIONAIS"));
        if (lote || adicionais.isEmpty())
            return;
        auto texto = [&](const QString &t) { return limpa ? RetiraAcentos(t) : t; };
        if (adicionais.size() <= normal) {
            Poe("adicionais", texto(adicionais));
            return;
        }
        const QStringList partes = Pedacos(adicionais, 42, 4);
        for (int i = 0; i < partes.size(); ++i)
            Poe("adicionais_comp", texto(partes[i]), C("adicionais_comp").linha + i);
    }

    void QuebraPagina()
    {
        if (Cheia() || (naFolha >= porFolha - marcaEntrada && estimativa > porFolha)) {
            transporta = true;
            Poe("transporte", QStringLiteral("A TRANSPORTAR....    ") + M("##,###,##0.00", subtotal), linha);
            NovaFolha();
            naFolha = 0;
        }
        if (transporta && subtotal > 0) {
            Poe("transporte_entrada", QLatin1String(folhas.entrada) + M("###,###,##0.00", subtotal), linha);
            marcaEntrada = 1;
            transporta = false;
            Entrada();
        }
    }

    // The form's own reason to close the sheet.
    virtual bool Cheia() const { return false; }
    // The full sheet's asterisks and foot, the new page, its header and its first lines.
    virtual void NovaFolha()
    {
        Asteriscos(folhas.mascaras);
        PoeTextos(folhas.textos);
        if (folhas.numeroPe)
            Poe(folhas.numeroPe, saida::SeisUltimosDigitos(numero));
        rd.Novapagina();
        ++folha;
        IniciaFolha();
    }
    // The lines below the amount brought in.
    virtual void Entrada() { ++linha; }

    // A description's further pieces, each on the next line after the sheet check.
    void PecasSeguintes(const QStringList &pecas)
    {
        for (int i = 1; i < pecas.size(); ++i) {
            ++linha;
            ++naFolha;
            ++estimativa;
            QuebraPagina();
            Poe("item_descricao", pecas[i], linha);
        }
    }

    // The product's observation (cleaned) from the line below, in pieces of 55 and 100, each
    // after the sheet check.
    void ObservacaoProduto(const QString &observacao)
    {
        ++linha;
        for (const QString &p : {observacao.left(55), observacao.mid(55, 100)}) {
            if (p.isEmpty())
                continue;
            ++naFolha;
            QuebraPagina();
            Poe("observacao_produto", p, linha++);
        }
    }

    // The invoice's titles by due date and number.
    void AbreTitulosTransporte(TQuery &titulos)
    {
        AbreDaNota(titulos, QStringLiteral(
            "SELECT t.numero_titulo, t.data_vencimento, t.valor FROM erp_fin.relacionamento_titulo_receber r "
            "JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber "
            "WHERE r.sequencial_nota_saida = :nota ORDER BY t.data_vencimento, t.numero_titulo"));
    }

    // The first four titles, the nth in cells titulo_numeroN, titulo_vencimentoN and titulo_valorN.
    void TitulosTransporte()
    {
        TQuery titulos;
        AbreTitulosTransporte(titulos);
        for (int n = 1; !titulos.Eof() && n <= 4; titulos.Next(), ++n) {
            const std::string vaga = std::to_string(n);
            Poe("titulo_numero" + vaga, TituloRenumerado(titulos));
            Poe("titulo_vencimento" + vaga, D(titulos, "DATA_VENCIMENTO"));
            Poe("titulo_valor" + vaga, M("###,###,##0.00", V(titulos, "VALOR")));
        }
    }

    // The current title's number as the run's marking leaves it: an invoice not printed yet gives
    // its titles its number before their instalment suffix.
    QString TituloRenumerado(TQuery &titulos) const
    {
        const QString titulo = S(titulos, "NUMERO_TITULO");
        if (S("SITUACAO") == QLatin1String("I"))
            return titulo;
        return QString::number(qint64(numero)) + (titulo.contains(QLatin1Char('-')) ? titulo.mid(titulo.indexOf(QLatin1Char('-'))) : QString());
    }

    const int porFolha;
    const Transporte folhas;
    int naFolha = 0, estimativa = 0, marcaEntrada = 0;
    bool transporta = false, lote = false;
};

}  // namespace avulsa
