#include "U_Impressao_Duplicata.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "Extenso.h"
#include "Format.h"
#include "PrintOutput.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "Rotinas.h"
#include "TRDprint.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_Texto.h"
#include "Dialogs.h"
#include "U_Nota_Faturada.h"

#include <QFile>
#include <QStringEncoder>

#include <functional>

namespace notas {

QString ArquivoDuplicata() { return DiretorioTemporario() + QStringLiteral("Dup.txt"); }

namespace {

QString MaiusculasAZ(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

QString Brancos(int n) { return QString(n, QLatin1Char(' ')); }

QString Data(TField *f) { return f->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime()); }

// A fixed-width text: trimmed, filled with blanks on the right, cut at `largura`.
QString Largura(const QString &s, int largura) { return s.trimmed().leftJustified(largura, QLatin1Char(' '), true); }

using Bloco = std::function<QStringList(TQuery &q, const QStringList &extenso)>;

// The block of one row: `linhas` maps a line number (1-36) to its text; every other line is empty.
QStringList Monta(const QMap<int, QString> &linhas)
{
    QStringList b;
    for (int l = 1; l <= 36; ++l)
        b << linhas.value(l);
    return b;
}

void AbreSelecao(TF_Nota_Faturada &p, bool comFallback)
{
    auto abre = [&] {
        p.Q_Impressao_Duplicata.Close();
        p.Q_Impressao_Duplicata.SQL.SetText(
            p.sql_impressao_duplicata + QStringLiteral("\nand nf.sequencial_nota_saida in ( SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 0)"
                                                       "\norder by nf.nota_saida"));
        p.Q_Impressao_Duplicata.Open();
    };
    abre();
    if (!comFallback || !p.Q_Impressao_Duplicata.IsEmpty())
        return;
    p.Q_VerificaMarchant.Close();
    p.Q_VerificaMarchant.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetAsFloat(p.Q_Nota_Fiscal.Active() && !p.Q_Nota_Fiscal.IsEmpty()
                         ? p.Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat()
                         : 0);
    p.Q_VerificaMarchant.Open();
    if (p.Q_VerificaMarchant.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0) {
        p.sql_impressao_duplicata = p.Q_DuplicataSemTitulo.SQL.Text();
        abre();
    }
}

void MarcaImpressa(TQuery &q)
{
    TField *titulo = q.FieldByName(QStringLiteral("sequencial_titulo_receber"));
    if (titulo->IsNull())  // an invoice without titles: nothing to mark
        return;
    TQuery u;
    u.SQL.SetText(QStringLiteral("UPDATE erp_fin.titulo_receber tr\nSET situacao_duplicata = 'I'\n"
                                 "WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber\n"
                                 "AND tr.situacao_duplicata = 'G'"));
    u.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(titulo->AsFloat());
    u.ExecSQL();
}

void Imprime(TF_Nota_Faturada &p, const Bloco &bloco, bool marca)
{
    QFile arquivo(ArquivoDuplicata());
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1.").arg(arquivo.fileName()));
    QStringEncoder ansi(QStringConverter::Latin1);
    QByteArray bytes;
    TQuery &q = p.Q_Impressao_Duplicata;
    for (q.First(); !q.Eof(); q.Next()) {
        p.Extenso1.SetValue(q.FieldByName(QStringLiteral("valor"))->AsFloat());
        p.extenso = p.Extenso1.Text();
        const QStringList pedacos = PedacosExtenso(p.extenso);
        p.texto1 = pedacos.at(0);
        p.texto2 = pedacos.at(1);
        p.texto3 = pedacos.at(2);
        QStringList linhas = bloco(q, pedacos);
        linhas[0] = QStringLiteral("\x1b\x0f");
        for (const QString &l : linhas)
            bytes += QByteArray(ansi.encode(l)) + "\r\n";
        if (marca)
            MarcaImpressa(q);
    }
    bytes += QByteArrayLiteral("\x1b\x12\r\n");
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo.fileName()));
    arquivo.close();
    erp::print::sendRawToPort(QStringLiteral("PRN"), bytes);
}

QString Valor(TQuery &q)
{
    return FormatFloat(QStringLiteral("###,###,##0.00"), q.FieldByName(QStringLiteral("valor"))->AsFloat());
}
QString Campo(TQuery &q, const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); }
QString Nota(TQuery &q) { return FormatFloat(QStringLiteral("000000"), q.FieldByName(QStringLiteral("nota_saida"))->AsFloat()); }

}  // namespace

QStringList PedacosExtenso(const QString &extenso)
{
    return {MaiusculasAZ(extenso.mid(0, 90)), MaiusculasAZ(extenso.mid(90, 90)), MaiusculasAZ(extenso.mid(180, 90))};
}

QStringList PedacosExtensoAsteriscos(const QString &extenso)
{
    const QString texto = (extenso + QLatin1Char(' ') + QString(135, QLatin1Char('*'))).trimmed();
    QStringList r;
    for (int i = 0; i < 3; ++i)
        r << MaiusculasAZ(RetiraCaracteresEspeciais(texto.mid(43 * i, 43)));
    return r;
}

}  // namespace notas

using namespace notas;

void ImprimeDuplicataDolvemar(TF_Nota_Faturada **painel)
{
    TF_Nota_Faturada &p = **painel;
    AbreSelecao(p, true);
    Imprime(p, [](TQuery &q, const QStringList &e) {
        return Monta({{6, Brancos(90) + Data(q.FieldByName("data_emissao"))},
                      {10, Brancos(38) + Nota(q) + Brancos(17) + Valor(q) + Brancos(17) + Campo(q, "numero_titulo") +
                               Brancos(9) + Data(q.FieldByName("data_vencimento"))},
                      {17, Brancos(47) + Campo(q, "razao_social")},
                      {18, Brancos(47) + Campo(q, "endereco")},
                      {19, Brancos(47) + Campo(q, "descricao").trimmed() + Brancos(54) + Campo(q, "uf")},
                      {20, Brancos(47) + Campo(q, "descricao") + " - " + Campo(q, "uf") + Brancos(43) + Campo(q, "cep")},
                      {21, Brancos(47) + Campo(q, "endereco")},
                      {22, Brancos(47) + Campo(q, "cgc") + Brancos(43) + Campo(q, "inscricao_estadual")},
                      {25, Brancos(47) + e.at(0)},
                      {26, Brancos(47) + e.at(1)},
                      {27, Brancos(47) + e.at(2)}});
    }, true);
}

void ImprimeDuplicataQuelvar(TF_Nota_Faturada **painel)
{
    TF_Nota_Faturada &p = **painel;
    AbreSelecao(p, true);
    Imprime(p, [](TQuery &q, const QStringList &e) {
        return Monta({{8, Brancos(90) + Data(q.FieldByName("data_emissao"))},
                      {11, Brancos(38) + Nota(q) + Brancos(17) + Valor(q) + Brancos(17) + Campo(q, "numero_titulo") +
                               Brancos(9) + Data(q.FieldByName("data_vencimento"))},
                      {16, Brancos(47) + Campo(q, "razao_social")},
                      {17, Brancos(47) + Campo(q, "endereco")},
                      {18, Brancos(47) + Campo(q, "descricao").trimmed() + Brancos(11) + Campo(q, "uf") + Brancos(8) + Campo(q, "cep")},
                      {19, Brancos(47) + Campo(q, "descricao") + " - " + Campo(q, "uf")},
                      {20, Brancos(47) + Campo(q, "cgc") + Brancos(43) + Campo(q, "inscricao_estadual")},
                      {22, Brancos(47) + e.at(0)},
                      {23, Brancos(47) + e.at(1)},
                      {24, Brancos(47) + e.at(2)}});
    }, true);
}

void ImprimeDuplicataElmarosa(TF_Nota_Faturada **painel)
{
    TF_Nota_Faturada &p = **painel;
    p.Q_Impressao_Duplicata.Close();
    p.Q_Impressao_Duplicata.SQL.SetText(QStringLiteral(
        "select * from (\n"
        "select tit.sequencial_titulo_receber, tit.data_emissao, tit.numero_titulo,\n"
        " CASE WHEN c.impressao_vencimento_fat = 'O' THEN tit.data_vencimento_original ELSE tit.data_vencimento END AS data_vencimento,\n"
        " tit.desconto, tit.valor, to_char(tit.data_desconto, 'DD/MM/YYYY') AS data_desconto, nf.sequencial_nota_saida, nf.nota_saida,\n"
        " cli.razao_social, cli.endereco || ' ' || cli.numero AS endereco, cli.cep, cli.cgc, cli.inscricao_estadual,\n"
        " cid.descricao, cli.bairro, cid.uf, 'titulo' AS tipo\n"
        "from erp_fin.relacionamento_titulo_receber r\n"
        "join erp_fin.titulo_receber tit on tit.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
        "join erp_mat.nota_saida nf on coalesce(r.sequencial_nota_saida, nf.sequencial_nota_saida) = nf.sequencial_nota_saida\n"
        "  and coalesce(r.sequencial_pedido, 0) = coalesce(nf.sequencial_pedido, 0)\n"
        "join erp_fin.especie_cobranca e on e.id_especie_cobranca = tit.id_especie_cobranca\n"
        "join erp_fin.cliente cli on cli.codigo_cliente = nf.codigo_cliente\n"
        "join erp_fin.cidade cid on cid.codigo = cli.codigo_cidade\n"
        "cross join erp.config_erp c\n"
        "where e.tipo = 'CA'\n"
        "UNION ALL\n"
        "select 0, nf.data_emissao, nf.nota_saida::text, nf.data_emissao + pc.dias * interval '1 day', nf.desconto, nf.valor_total,\n"
        " NULL, nf.sequencial_nota_saida, nf.nota_saida, cli.razao_social, cli.endereco || ' ' || cli.numero, cli.cep, cli.cgc,\n"
        " cli.inscricao_estadual, cli.cidade, cli.bairro, cli.uf, 'nota_fiscal'\n"
        "from erp_mat.nota_saida nf\n"
        "join erp_fin.cliente cli on cli.codigo_cliente = nf.codigo_cliente\n"
        "left join erp_fin.cidade cid on cid.codigo = cli.codigo_cidade\n"
        "join erp_ven.pedido p on nf.sequencial_pedido = p.sequencial_pedido\n"
        "join erp_ven.condicao_pagamento cp on p.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento\n"
        "join erp_ven.parcela_condicao pc on cp.sequencial_condicao_pagamento = pc.sequencial_condicao_pagamento\n"
        "where not exists (select 1 from erp_fin.relacionamento_titulo_receber re\n"
        "  where coalesce(re.sequencial_nota_saida, nf.sequencial_nota_saida) = nf.sequencial_nota_saida\n"
        "  and re.sequencial_pedido = p.sequencial_pedido)\n"
        ") x\n"
        "where sequencial_nota_saida in ( SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "order by nota_saida, data_vencimento"));
    p.Q_Impressao_Duplicata.Open();
    Imprime(p, [](TQuery &q, const QStringList &e) {
        return Monta({{7, Brancos(98) + Data(q.FieldByName("data_emissao"))},
                      {11, Brancos(35) + Nota(q) + Brancos(17) + Valor(q) + Brancos(17) + Campo(q, "numero_titulo") +
                               Brancos(13) + Data(q.FieldByName("data_vencimento"))},
                      {16, Brancos(39) + Campo(q, "razao_social")},
                      {17, Brancos(39) + Largura(Campo(q, "endereco"), 66) + Brancos(10) + Campo(q, "bairro")},
                      {18, Brancos(39) + Largura(Campo(q, "descricao"), 62) + Brancos(3) + Campo(q, "uf") + Brancos(8) + Campo(q, "cep")},
                      {19, Brancos(39) + Campo(q, "descricao") + " - " + Campo(q, "uf")},
                      {20, Brancos(39) + Campo(q, "cgc") + Brancos(44) + Campo(q, "inscricao_estadual")},
                      {22, Brancos(39) + e.at(0)},
                      {23, Brancos(39) + e.at(1)},
                      {24, Brancos(39) + e.at(2)}});
    }, false);
}

void ImprimeDuplicataCasmelo(TF_Nota_Faturada **painel)
{
    TF_Nota_Faturada &p = **painel;
    TQuery &q = p.Q_Impressao_Duplicata_Casmelo;
    q.Close();
    q.Open();
    if (q.IsEmpty()) {
        p.Q_VerificaMarchant.Close();
        p.Q_VerificaMarchant.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
            ->SetAsFloat(p.Q_Nota_Fiscal.Active() && !p.Q_Nota_Fiscal.IsEmpty()
                             ? p.Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat()
                             : 0);
        p.Q_VerificaMarchant.Open();
        if (p.Q_VerificaMarchant.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0) {
            q.Close();
            q.SQL.SetText(p.Q_DuplicataSemTitulo.SQL.Text() +
                          QStringLiteral("\nand nf.sequencial_nota_saida in ( SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 0)"
                                         "\norder by nf.nota_saida"));
            q.Open();
        }
    }
    using enum TEstilo;
    TRDprint &rd = *p.RDPrintDup;
    auto texto = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
    auto data = [&](const char *c) { return Data(q.FieldByName(QString::fromLatin1(c))); };
    for (q.First(); !q.Eof(); q.Next()) {
        TQuery indice;
        indice.SQL.SetText(QStringLiteral(
            "SELECT erp_fin.valor_indice(t.codigo_indice, n.data_emissao) AS valor_indice, i.mascara, i.descricao "
            "FROM erp_fin.titulo_receber t JOIN erp_fin.relacionamento_titulo_receber r ON r.sequencial_titulo_receber = "
            "t.sequencial_titulo_receber JOIN erp_ven.pedido p ON p.sequencial_pedido = r.sequencial_pedido JOIN "
            "erp_mat.nota_saida n ON n.sequencial_pedido = p.sequencial_pedido JOIN erp_fin.indice i ON i.codigo_indice = "
            "t.codigo_indice WHERE t.sequencial_titulo_receber = :p_sequencial_titulo_receber"));
        indice.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))
            ->SetAsFloat(q.FieldByName(QStringLiteral("sequencial_titulo_receber"))->AsFloat());
        indice.Open();
        const double valorIndice = indice.IsEmpty() ? 0 : indice.FieldByName(QStringLiteral("valor_indice"))->AsFloat();
        const double valor = q.FieldByName(QStringLiteral("valor_duplicata"))->AsFloat() * valorIndice;
        p.Extenso1.SetValue(valor);
        p.extenso = p.Extenso1.Text();
        const QStringList pedacos = PedacosExtensoAsteriscos(p.extenso);
        p.texto1 = pedacos.at(0);
        p.texto2 = pedacos.at(1);
        p.texto3 = pedacos.at(2);

        rd.Abrir();
        rd.Setup();
        const TDateTime emissao = q.FieldByName(QStringLiteral("data_emissao"))->AsDateTime();
        rd.Imp(7, 39, FormatDateTime(QStringLiteral("dd"), emissao) + QStringLiteral(" DE ") +
                          MaiusculasAZ(NomeMes(MonthOf(emissao))) + QStringLiteral(" DE ") +
                          FormatDateTime(QStringLiteral("yyyy"), emissao));
        rd.Imp(12, 3, QStringLiteral("R$"));
        rd.Imp(12, 5, CompletaEsquerda(FormatFloat(QStringLiteral(",0.00"), q.FieldByName(QStringLiteral("valor_nota_saida"))->AsFloat()), 10));
        rd.Imp(12, 16, texto("nota_saida"));
        rd.Imp(12, 28, QStringLiteral("R$"));
        rd.Imp(12, 30, CompletaEsquerda(FormatFloat(QStringLiteral(",0.00"), valor), 10));
        rd.Imp(12, 41, texto("numero_titulo"));
        rd.ImpF(12, 53, data("data_emissao") == data("data_vencimento") ? QStringLiteral("C/Apresen.") : data("data_vencimento"), {comp12});
        rd.Imp(14, 28, texto("desconto"));
        rd.ImpF(14, 43, QStringLiteral("_"), {comp12});
        if (!data("data_desconto").isEmpty())
            rd.Imp(14, 50, data("data_desconto"));
        else
            rd.ImpF(14, 50, QStringLiteral("_"), {comp12});
        rd.Imp(18, 27, texto("razao_social"));
        rd.Imp(19, 27, texto("endereco_cobranca"));
        rd.Imp(20, 27, texto("praca_pagamento"));
        rd.ImpF(20, 63, texto("uf_cobranca") + QLatin1Char(' '), {comp17});
        rd.Imp(21, 27, texto("praca_pagamento"));
        rd.ImpF(21, 63, texto("cep_cobranca"), {comp17});
        QString documento = texto("cgc");
        rd.ImpF(22, 27, texto("tipo_pessoa") == QLatin1String("J") ? FormataCNPJ(documento) : FormataCPF(documento), {comp17});
        rd.ImpF(22, 59, texto("inscricao_estadual"), {comp17});
        rd.Imp(24, 28, p.texto1);
        rd.Imp(25, 28, p.texto2);
        rd.Imp(26, 28, p.texto3);
        rd.Imp(30, 27, CompletaEsquerda(FormatFloat(QStringLiteral(",0.00"), q.FieldByName(QStringLiteral("mora_diaria"))->AsFloat()), 5));
        rd.Imp(32, 23, FormatDateTime(QStringLiteral("dd"), emissao));
        rd.Imp(32, 29, FormatDateTime(QStringLiteral("mm"), emissao));
        rd.Imp(32, 35, FormatDateTime(QStringLiteral("yyyy"), emissao));
        rd.Fechar();
    }
}

void ImprimeDuplicataValdrino(TF_Nota_Faturada **painel)
{
    TF_Nota_Faturada &p = **painel;
    if (!p.VerificouCondEspeciais) {
        const QString resposta = InputBox(QStringLiteral("Condições Especiais"), QString(), QStringLiteral("5,00%"));
        p.CondEspeciais = resposta.trimmed().isEmpty()
                              ? QString()
                              : QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %1 AO MES").arg(resposta);
        p.VerificouCondEspeciais = true;
    }
    TQuery &q = p.Q_Impressao_Duplicata;
    q.Close();
    q.SQL.SetText(QStringLiteral(
        "select titulo.sequencial_titulo_receber, titulo.numero_titulo, titulo.data_emissao,\n"
        " CASE WHEN c.impressao_vencimento_fat = 'O' THEN titulo.data_vencimento_original ELSE titulo.data_vencimento END AS data_vencimento,\n"
        " titulo.valor, titulo.desconto, titulo.data_desconto, ec.descricao AS descricao_especie_cobranca,\n"
        " cli.razao_social, concat(cli.endereco, ' ', cli.numero) AS endereco, cli.cep, cli.cgc, cli.tipo_pessoa, cli.inscricao_estadual,\n"
        " concat(cli.endereco_cobranca, ' ', cli.numero_cobranca, CASE WHEN cli.cep_cobranca IS NULL THEN '' ELSE ' - CEP.' || cli.cep_cobranca END,\n"
        "  CASE WHEN cli.cidade_cobranca IS NULL THEN '' ELSE ' - ' || cli.cidade_cobranca END,\n"
        "  CASE WHEN cli.uf_cobranca IS NULL THEN '' ELSE '-' || cli.uf_cobranca END) AS praca_pagamento,\n"
        " CASE WHEN cli.bairro_cobranca IS NULL THEN coalesce(cli.bairro, ' - ') ELSE cli.bairro_cobranca END AS bairro_cobranca,\n"
        " cli.cidade AS descricao, cli.uf,\n"
        " CASE WHEN rep.codigo_representante IS NULL THEN '' ELSE rep.codigo_representante || ' - ' || rep.razao_social END AS representante,\n"
        " CASE WHEN banco.codigo_banco IS NULL THEN '' ELSE banco.codigo_banco || ' - ' || banco.nome END AS banco,\n"
        " titulo.abatimento, to_char(ns.data_saida, 'DD') AS nota_dia_saida\n"
        "from erp_fin.titulo_receber titulo\n"
        "join erp_fin.cliente cli on cli.codigo_cliente = titulo.codigo_cliente\n"
        "left join erp_fin.representante rep on titulo.codigo_representante = rep.codigo_representante\n"
        "left join erp_fin.banco on titulo.codigo_banco = banco.codigo_banco\n"
        "join erp_fin.especie_cobranca ec on titulo.id_especie_cobranca = ec.id_especie_cobranca\n"
        "cross join erp.config_erp c\n"
        "left join erp_fin.relacionamento_titulo_receber rt on titulo.sequencial_titulo_receber = rt.sequencial_titulo_receber\n"
        "left join erp_mat.nota_saida ns on rt.sequencial_nota_saida = ns.sequencial_nota_saida\n"
        "where titulo.data_baixa is null\n"
        "and titulo.sequencial_titulo_receber in ( select numero from erp.clausula_in where chave = 2 )\n"
        "order by titulo.sequencial_titulo_receber"));
    q.Open();
    p.Q_Titulo_Observacao.Close();
    p.Q_Titulo_Observacao.SQL.SetText(QStringLiteral(
        "select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,\n"
        "t.observacao2, t.observacao3, t.observacao4\n"
        "From Erp_fin.titulo_receber_observacao t\n"
        "Where t.sequencial_titulo_receber =:sequencial_titulo_receber"));
    TQuery produtor;
    produtor.SQL.SetText(QStringLiteral(
        "SELECT p.inscricao_produtor, p.endereco, p.cidade, p.cep, p.uf, tr.sequencial_titulo_receber\n"
        "FROM erp_fin.titulo_receber tr\n"
        "JOIN erp_fin.relacionamento_titulo_receber r ON tr.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
        "JOIN erp_fin.venda_pdv v ON r.id_venda_pdv = v.id_venda_pdv\n"
        "JOIN erp_coop.propriedade_rural p ON v.id_propriedade_rural = p.id_propriedade_rural\n"
        "WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber"));
    using enum TEstilo;
    TRDprint &rd = *p.RDPrintDup;
    auto texto = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
    auto data = [&](const char *c) { return Data(q.FieldByName(QString::fromLatin1(c))); };
    auto doProdutor = [&](const char *c, const char *alternativo) {
        const QString v = produtor.IsEmpty() ? QString() : produtor.FieldByName(QString::fromLatin1(c))->AsString();
        return v.isEmpty() ? texto(alternativo) : v;
    };
    for (q.First(); !q.Eof(); q.Next()) {
        const double titulo = q.FieldByName(QStringLiteral("sequencial_titulo_receber"))->AsFloat();
        rd.Abrir();
        QString acordo;
        {
            TQuery a;
            a.SQL.SetText(QStringLiteral(
                "SELECT 1 FROM erp_fin.instrucao_titulo i, erp_fin.instrucao_cobranca ic\n"
                "WHERE i.codigo_instrucao_cobranca = ic.codigo_instrucao_cobranca AND ic.campo_modificacao = 'A'\n"
                "AND EXISTS (SELECT 1 FROM erp_fin.relacionamento_titulo_receber r, erp_ven.pedido p, erp_ven.item_pedido ip\n"
                " WHERE p.sequencial_pedido = r.sequencial_pedido AND p.sequencial_pedido = ip.sequencial_pedido\n"
                " AND ip.desconto_contratual > 0 AND r.sequencial_titulo_receber = i.sequencial_titulo_receber)\n"
                "AND i.sequencial_titulo_receber = :sequencial_titulo_receber"));
            a.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
            a.Open();
            if (!a.IsEmpty())
                acordo = QStringLiteral("REF. ACORDO COMERCIAL");
        }
        produtor.Close();
        produtor.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(titulo);
        produtor.Open();

        const TDateTime emissao = q.FieldByName(QStringLiteral("data_emissao"))->AsDateTime();
        const QString mes = MaiusculasAZ(NomeMes(MonthOf(emissao)));
        rd.Imp(7, 56, FormatDateTime(QStringLiteral("dd"), emissao) + QStringLiteral(" DE ") + mes + QStringLiteral(" DE ") +
                          FormatDateTime(QStringLiteral("yyyy"), emissao));
        rd.Imp(9, 7, mes);
        rd.Imp(9, 22, FormatDateTime(QStringLiteral("yyyy"), emissao));
        rd.ImpF(11, 29, texto("numero_titulo"), {comp17});
        rd.Imp(11, 38, QStringLiteral("R$"));
        rd.Imp(11, 41, CompletaEsquerda(FormatFloat(QStringLiteral(",0.00"), q.FieldByName(QStringLiteral("valor"))->AsFloat()), 10));
        rd.ImpF(11, 53, texto("numero_titulo"), {comp17});
        rd.ImpF(11, 62, data("data_emissao") == data("data_vencimento") ? QStringLiteral("C/Apresen.") : data("data_vencimento"), {comp12});
        const double abatimento = q.FieldByName(QStringLiteral("abatimento"))->AsFloat();
        if (abatimento > 0) {
            rd.ImpF(13, 36, QStringLiteral("R$ ") + texto("abatimento") + QLatin1Char(' ') + acordo, {comp17});
        } else if (q.FieldByName(QStringLiteral("desconto"))->AsFloat() > 0) {
            rd.Imp(13, 38, texto("desconto"));
            rd.Imp(13, 60, data("data_desconto"));
        }
        rd.ImpF(14, 38, p.CondEspeciais, {comp17});
        rd.Imp(14, 40 + p.CondEspeciais.size(), QStringLiteral(" "));
        rd.Imp(15, 39, texto("razao_social"));
        rd.Imp(16, 39, doProdutor("endereco", "endereco"));
        rd.Imp(17, 39, doProdutor("cidade", "descricao"));
        rd.ImpF(17, 66, doProdutor("cep", "cep"), {comp17});
        rd.ImpF(17, 77, doProdutor("uf", "uf") + QLatin1Char(' '), {comp17});
        const QString praca = texto("praca_pagamento");
        rd.ImpF(18, 39, praca.left(70), {comp17});
        rd.Imp(18, 39 + praca.size(), QString());
        rd.ImpF(19, 39, texto("bairro_cobranca").left(50), {comp17});
        QString documento = texto("cgc");
        rd.ImpF(20, 39, texto("tipo_pessoa") == QLatin1String("J") ? FormataCNPJ(documento) : FormataCPF(documento), {comp17});
        rd.ImpF(20, 66, doProdutor("inscricao_produtor", "inscricao_estadual"), {comp17});
        p.Extenso1.SetValue(q.FieldByName(QStringLiteral("valor"))->AsFloat());
        p.extenso = p.Extenso1.Text();
        const QStringList pedacos = PedacosExtensoAsteriscos(p.extenso);
        p.texto1 = pedacos.at(0);
        p.texto2 = pedacos.at(1);
        p.texto3 = pedacos.at(2);
        rd.Imp(22, 38, p.texto1);
        rd.Imp(23, 38, p.texto2);
        rd.Imp(24, 38, p.texto3);
        if (!texto("nota_dia_saida").trimmed().isEmpty())
            rd.Imp(31, 29, texto("nota_dia_saida"));
        rd.Imp(32, 29, texto("descricao_especie_cobranca"));
        rd.Imp(33, 29, (QStringLiteral("REPRESENTANTE.: ") + texto("representante")).left(52));

        TQuery &obs = p.Q_Titulo_Observacao;
        obs.Close();
        obs.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
        obs.Open();
        int linha = 13;
        for (obs.First(); !obs.Eof(); obs.Next(), ++linha) {
            rd.Imp(linha, 2, obs.FieldByName(QStringLiteral("observacao1"))->AsString());
            rd.Imp(linha, 5, obs.FieldByName(QStringLiteral("observacao2"))->AsString());
            rd.Imp(linha, 13, obs.FieldByName(QStringLiteral("observacao3"))->AsString());
            rd.Imp(linha, 17, CompletaEsquerda(FormatFloat(QStringLiteral("0.00"), obs.FieldByName(QStringLiteral("observacao4"))->AsFloat()), 10));
        }
        if (rd.Setup())
            MarcaImpressa(q);
        rd.Fechar();
    }
}
